#!/usr/bin/env bash
# LOANTAB waiting on a printer command that never reads (LPT1='|COMMAND'): a suspension and a
# continue during the wait bring the screen back at once; after the time-out's fault screen,
# Enter clears the fault from the screen at once while the command is waited on again, and a Q
# typed during that wait answers the next fault screen.
source "$(dirname "$0")/lib.sh"
fault="TURN PRINTER ON THEN PRESS ENTER TO CONTINUE"
marker="sleep 100.$$"
dir=$E2E_DIR
# A shell with job control, as a user's: it runs LOANTAB in the foreground, takes the terminal
# back when LOANTAB is suspended, and gives it back to it (fg) once the file continue exists.
printf '%s\n' 'set -g escape-time 0' 'set -g status off' >"$dir/tmux.conf"
cat >"$dir/shell.sh" <<'SCRIPT'
set -m
dir=$1; shift
"$@" &
echo $! >"$dir/pid"
fg >/dev/null
until [ -e "$dir/continue" ]; do sleep 0.05; done
fg >/dev/null
echo $? >"$dir/status"
exec sleep 100000
SCRIPT
e2e_tmux new-session -d -x 80 -y 25 -s e2e bash "$dir/shell.sh" "$dir" \
  env TERM=tmux-256color "LPT1=|$marker" "$E2E_BIN_DIR/loantab"
until [ -s "$dir/pid" ]; do sleep 0.05; done
E2E_PID=$(cat "$dir/pid")
e2e_loantab_print 12
# The rows come too fast to be painted one by one; the last row's frame shows while the printer
# is waited on.
e2e_wait_for "printing month number  12" 2
e2e_signal TSTP
e2e_wait_gone "printing month number" 2
touch "$dir/continue"
e2e_wait_for "printing month number" 1
e2e_wait_for "$fault" 12
e2e_send Enter
e2e_wait_gone "$fault" 1
e2e_type q
e2e_send Enter
e2e_wait_exit 20
e2e_expect_status 0
e2e_check "command left after the end" "" "$(pgrep -xf -- "$marker")"
e2e_finish
