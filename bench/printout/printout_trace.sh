#!/usr/bin/env bash
# LOANTAB's printout measured from outside: the real program in tmux at 80 x 25, a 600-month loan
# (150000 at 7.5 %) printed to a file (LPT1=FILE), each new-sheet prompt answered with Enter.
# Once under `strace -f` for the system calls from the key to "printing Complete"; then RUNS times
# (default 5) under `perf record` of the system call tracepoints, each beside reference_printout
# writing the same bytes one write() a line, for the busy time (the key waits at the prompts left
# out), beside reference_printout pausing at each page's end as long as LOANTAB waits there
# (13 ms: the new sheet's Enter comes once the screen shows its prompt), and beside
# reference_printout waiting there for a key in the same tmux, answered as LOANTAB is (the least a
# printout costs that waits for a person). Prints the figures of each run and the medians.
#   bench/printout/printout_trace.sh BIN_DIR [RUNS]
set -uo pipefail  # not -e: the tmux helpers return the status of their last check
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$1" && pwd)
runs=${2:-5}
E2E_TIMEOUT=20
E2E_BIN_DIR=$bin
source "$here/../../tests/e2e/lib.sh"
analyse() { python3 "$here/printout_trace.py" "$@"; }

# waiting_for_key: LOANTAB (the tracer's child) sleeps in a poll without a time limit, as it does
# only while it waits for a key. A new-sheet prompt looks the same as the one before it, so the
# screen alone does not tell whether the program has come to the next one.
waiting_for_key() {
  local pid nr fds count limit
  for pid in "$@"; do
    read -r nr fds count limit _ <"/proc/$pid/syscall" 2>/dev/null || continue
    [ "$nr" = 7 ] && [ "$limit" = 0xffffffff ] && return 0
  done
  return 1
}

# print_under OUT TRACER ARGS...: LOANTAB run under TRACER ARGS, its printout into OUT.printout;
# pages is the number of pages printed.
print_under() {
  local out=$1 tracer=$2 screen
  shift 2
  pages=0
  rm -f "$out.printout"
  e2e_start -e "LPT1=$out.printout" "$(command -v "$tracer")" "$@" "$bin/loantab"
  e2e_wait_for "SELECT:  S P R or Q"
  e2e_send p
  e2e_answer "AMOUNT OF LOAN" 150000
  e2e_answer "ANNUAL INTEREST RATE" 7.5
  e2e_answer "TIME IN MONTHS" 600
  e2e_answer "                                   >" "jul 1995"
  e2e_wait_for "Turn on printer and press any key"
  e2e_send x
  # Enter at each new-sheet prompt, once the printout holds that page's footer and the program
  # waits for the key.
  while :; do
    pages=$((pages + 1))
    until screen=$(e2e_capture) && case $screen in *"printing Complete"*) break 2 ;; esac &&
      [ "$(grep -c PAGE "$out.printout" 2>/dev/null)" -ge $pages ] &&
      [[ $screen == *"Insert new sheet"* ]] && waiting_for_key $(pgrep -P "$E2E_PID" -x loantab); do
      sleep 0.01
    done
    e2e_send Enter
  done
  e2e_wait_for "SELECT:  S P R or Q" 8
  e2e_send q
  e2e_wait_exit 20
}

# reference_awaiting_keys IN OUT PAGES: reference_printout key in tmux, its terminal raw as
# LOANTAB's is, Enter at each page's end once the file holds the page and the program waits; its
# figure from the screen.
reference_awaiting_keys() {
  local page screen
  e2e_start /bin/sh -c 'stty raw -echo && exec "$0" "$@"' "$bin/reference_printout" "$1" "$2" key
  for page in $(seq $(($3 - 1))); do
    until [ "$(grep -c PAGE "$2" 2>/dev/null)" -ge "$page" ] && waiting_for_key "$E2E_PID"; do
      sleep 0.01
    done
    e2e_send Enter
  done
  e2e_wait_for "busy_ms=" 8
  screen=$(e2e_capture)
  screen=${screen#*busy_ms=}
  echo "busy_ms=${screen%%[!0-9.]*}"
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; e2e_cleanup' EXIT

print_under "$scratch/strace" strace -f -tt -T -s 0 -o "$scratch/strace.trace"
echo "system calls from the key to \"printing Complete\" (strace -f):"
analyse strace "$scratch/strace.trace"

# Only the terminal reads and the polls with a time limit are recorded: the rest goes untraced.
record=(record -q -e syscalls:sys_enter_read --filter 'fd == 0'
  -e syscalls:sys_enter_poll --filter 'timeout_msecs != 0')
echo "busy time, LOANTAB beside reference_printout in the same runs (perf record):"
ours=() theirs=() paused=() keyed=()
# reference [PAUSE_MS]: reference_printout's figure on the bytes LOANTAB printed.
reference() {
  perf "${record[@]}" -o "$scratch/reference.data" -- "$bin/reference_printout" \
    "$scratch/perf.printout" "$scratch/reference.printout" "$@"
}
for run in $(seq "$runs"); do
  print_under "$scratch/perf" perf "${record[@]}" -o "$scratch/loantab.data" --
  plain=$(reference)
  cmp -s "$scratch/perf.printout" "$scratch/reference.printout" || { echo "printouts differ"; exit 1; }
  pausing=$(reference 13)
  awaiting=$(reference_awaiting_keys "$scratch/perf.printout" "$scratch/keyed.printout" "$pages")
  cmp -s "$scratch/perf.printout" "$scratch/keyed.printout" || { echo "printouts differ"; exit 1; }
  line=$(analyse perf <(perf script -i "$scratch/loantab.data" 2>/dev/null) $((pages - 1)))
  echo "run $run: loantab $line; reference $plain; reference pausing $pausing;" \
    "reference awaiting keys $awaiting"
  ours+=("${line##*busy_ms=}") theirs+=("${plain##*busy_ms=}") paused+=("${pausing##*busy_ms=}")
  keyed+=("${awaiting##*busy_ms=}")
done
python3 - "${ours[*]}" "${theirs[*]}" "${paused[*]}" "${keyed[*]}" <<'PYTHON'
import statistics, sys
ours, theirs, paused, keyed = (statistics.median(map(float, a.split())) for a in sys.argv[1:5])
print(f"median busy time: loantab {ours:.2f} ms, reference {theirs:.2f} ms, ratio {ours / theirs:.2f}; "
      f"reference pausing {paused:.2f} ms, ratio {ours / paused:.2f}; "
      f"reference awaiting keys {keyed:.2f} ms ({keyed / theirs:.2f} x the reference), "
      f"ratio {ours / keyed:.2f}")
PYTHON
