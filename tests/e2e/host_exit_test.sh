#!/usr/bin/env bash
# Every way out gives the terminal back as it was: the normal end, stop signals from outside
# (an orderly end with 128 + the signal's number) and crashes; SIGPIPE changes nothing; a
# program waiting for a key uses no CPU; without a usable terminal the program says so and ends
# with status 2.
source "$(dirname "$0")/lib.sh"

e2e_start e2e_probe
e2e_wait_for "KEY:"
e2e_expect_idle
e2e_send Q
e2e_wait_exit
e2e_expect_status 0
e2e_expect_terminal_restored

# Every signal that would end the program restores the terminal first, the ones sent from
# outside (USR1, ALRM, ...) as much as TERM.
for entry in TERM:143 HUP:129 INT:130 QUIT:131 SEGV:139 ABRT:134 USR1:138 USR2:140 ALRM:142 \
  VTALRM:154 PROF:155 XCPU:152 XFSZ:153 PWR:158; do
  e2e_start e2e_probe
  e2e_wait_for "KEY:"
  e2e_send IC  # the block cursor, so that its shape must be put back too
  e2e_wait_for "KEY 1: 0 82"
  e2e_signal "${entry%%:*}"
  e2e_wait_exit
  e2e_check "status after SIG${entry%%:*}" "${entry#*:}" "$E2E_STATUS"
  e2e_expect_terminal_restored
done

# SIGPIPE is ignored: the program goes on.
e2e_start e2e_probe
e2e_wait_for "KEY:"
e2e_signal PIPE
e2e_send x
e2e_wait_for "KEY 1: 120"
e2e_send Q
e2e_wait_exit
e2e_expect_status 0
e2e_expect_terminal_restored

# Under the sanitizers too, the terminfo library's own leaks leave the exit status as it is.
e2e_start -t linux e2e_probe
e2e_wait_for "KEY:"
e2e_send Q
e2e_wait_exit
e2e_expect_status 0

e2e_start -t nonexistent e2e_probe
e2e_wait_exit
e2e_expect_status 2
e2e_wait_for 'probe: the terminal type "nonexistent" is not known'

e2e_start -t dumb e2e_probe
e2e_wait_exit
e2e_expect_status 2
e2e_wait_for 'probe: the terminal type "dumb" cannot place the cursor'

message=$("$E2E_BIN_DIR/e2e_probe" </dev/null 2>&1 >/dev/null)
status=$?
e2e_check "not a terminal: status" "2" "$status"
e2e_check "not a terminal: message" "probe: standard input and output must be a terminal" "$message"

e2e_finish
