#!/usr/bin/env bash
# A terminal that goes away without a SIGHUP reaching the program (its session leader ignores
# the signal, the program is in a session of its own): the program sees the hang-up on its input
# and ends within a second with status 129, instead of spinning on a read that returns at once.
source "$(dirname "$0")/lib.sh"

dir=$E2E_DIR
printf '%s\n' 'set -g escape-time 0' 'set -g status off' >"$dir/tmux.conf"
cat >"$dir/leader.sh" <<'SCRIPT'
trap '' HUP
dir=$1; shift
setsid sh -c 'echo $$ >"$0/pid"; exec "$@"' "$dir" "$@"
echo $? >"$dir/status"
SCRIPT
e2e_tmux new-session -d -x 80 -y 25 -s e2e \
  sh "$dir/leader.sh" "$dir" env TERM=tmux-256color "$E2E_BIN_DIR/loantab"
e2e_wait_for "SELECT:  S P R or Q"
pid=$(cat "$dir/pid")
e2e_tmux kill-server
ended=no
for _ in $(seq 20); do
  [ -f "$dir/status" ] && { ended=yes; break; }
  sleep 0.05
done
e2e_check "ended within a second of the hang-up" yes "$ended"
e2e_check "exit status" 129 "$(cat "$dir/status" 2>/dev/null)"
if kill -0 "$pid" 2>/dev/null; then
  e2e_check "CPU ticks while hung up" "none" "$(sleep 1; awk '{ print $14 + $15 }' "/proc/$pid/stat")"
  kill -KILL "$pid"
fi
e2e_finish
