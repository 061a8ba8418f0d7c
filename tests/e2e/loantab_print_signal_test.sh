#!/usr/bin/env bash
# LOANTAB ended by signals while a printer command (LPT1='|COMMAND') runs: one stop signal, two
# back to back (the second one ends the program at once), or the terminal closed. Whichever way it
# ends, no process of the command is left running.
source "$(dirname "$0")/lib.sh"

# running_with COMMAND LAST: the processes of the printer command COMMAND, the shell that runs it
# and its last command LAST, found by their whole command lines (tmux's server has them inside
# its own).
running_with() { pgrep -xf -- "/bin/sh -c $1"; pgrep -xf -- "$2"; }

# expect_none_left NAME COMMAND LAST: within two seconds no process of COMMAND runs.
expect_none_left() {
  local left
  for _ in $(seq 40); do
    left=$(running_with "$2" "$3")
    [ -z "$left" ] && break
    sleep 0.05
  done
  e2e_check "$1: processes of the command left" "" "$left"
  [ -z "$left" ] || kill -KILL $left 2>/dev/null
}

# start HOW LPT1: starts LOANTAB with the setting LPT1. When the terminal is to be closed, under
# a leader that passes the hang-up on to it and ends, as an interactive shell does: the program
# gets it twice, from its shell and from the kernel when its shell has ended.
start() {
  if [ "$1" != close ]; then
    e2e_start -e "LPT1=$2" loantab
    return
  fi
  e2e_stop
  printf '%s\n' 'set -g escape-time 0' 'set -g status off' >"$E2E_DIR/tmux.conf"
  cat >"$E2E_DIR/leader.sh" <<'SCRIPT'
dir=$1; shift
exec 3<&0
"$@" <&3 3<&- &
echo $! >"$dir/pid"
trap 'kill -HUP $!; exit' HUP
wait
SCRIPT
  e2e_tmux new-session -d -x 80 -y 25 -s e2e sh "$E2E_DIR/leader.sh" "$E2E_DIR" \
    env TERM=tmux-256color "LPT1=$2" "$E2E_BIN_DIR/loantab"
  until [ -s "$E2E_DIR/pid" ]; do sleep 0.05; done
  E2E_PID=$(cat "$E2E_DIR/pid")
}

# end_by HOW: ends the program with a stop signal, two back to back, or by closing its terminal.
end_by() {
  case $1 in
    term) e2e_signal TERM ;;
    two) kill -HUP "$E2E_PID"; kill -USR1 "$E2E_PID" ;;
    close) e2e_tmux kill-server ;;
  esac
}

# While "printing month number" shows, the command never reading: the program waits on it.
for how in term two close; do
  marker="sleep 100.$$$RANDOM"
  start "$how" "|$marker"
  e2e_loantab_print 12
  e2e_wait_for "printing month number"
  e2e_check "printing: command running" yes "$(running_with "$marker" "$marker" >/dev/null && echo yes)"
  end_by "$how"
  expect_none_left "printing, $how" "$marker" "$marker"
done

# At the amount prompt after P: the command has read what it was sent and left a process behind.
for how in two close; do
  marker="sleep 30.$$$RANDOM"
  start "$how" "|cat >/dev/null; $marker"
  e2e_wait_for "SELECT:  S P R or Q"
  e2e_send p
  e2e_wait_for "AMOUNT OF LOAN"
  end_by "$how"
  expect_none_left "at the prompt, $how" "cat >/dev/null; $marker" "$marker"
done
e2e_finish
