#!/usr/bin/env bash
# Configures build/ through the test preset (as scripts/test.sh does: the tests' support and the
# Google Benchmark programs), builds and runs the benchmark programs, then counts instructions per
# schedule row with callgrind: each workload of terminal_bench, painter_bench, picture_bench and
# row_steps_bench runs once with collection inside that function only. Then measures the real
# program from outside: the system calls and the time of a printout (bench/printout),
# instructions per batch row (callgrind over the whole run), instructions and terminal bytes per
# viewed row (LOANTAB in tmux, callgrind over the whole run, its output logged), and rows a
# second beside the financial package on node (installed here from the npm registry) and on 1 to
# 4 threads (hyperfine). With --outside, only the real program's figures, which can be taken again
# and again to see how the machine's load moves the times; the load average is shown beside each
# group of runs.
#   scripts/bench.sh [--outside]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh bench
outside=false
if [ "${1:-}" = --outside ]; then
  outside=true
fi
programs=(terminal_bench painter_bench picture_bench row_steps_bench schedule_bench decimal_bench
          key_decoder_bench batch_bench printout_bench)
cmake --preset test >/dev/null
cmake --build --preset test -j8 --target loantab reference_printout "${programs[@]}"
bin=build/bin

if ! $outside; then
  for program in "${programs[@]}"; do
    "$bin/$program"
  done
fi

# The load average over the last minute, as uptime shows it.
load() { cut -d' ' -f1 /proc/loadavg; }

echo
echo "the 600-month printout from outside (strace, perf record; in tmux; load $(load))"
bench/printout/printout_trace.sh "$bin"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# loans FILE COUNT MONTHS: a batch file of COUNT loans of MONTHS months.
loans() {
  awk -v count="$2" -v months="$3" 'BEGIN {
    print "amount,rate,months,first"
    for (i = 0; i < count; i++) printf "%d,%d.%d,%d,JUL 1995\n", 50000 + 37 * i, 3 + i % 9, i % 100, months
  }' >"$1"
}
loans "$scratch/callgrind.csv" 1000 360
loans "$scratch/long.csv" 10000 360
loans "$scratch/short.csv" 300000 12

if ! command -v valgrind >/dev/null 2>&1; then
  echo "valgrind not found: no instruction counts"
  exit 0
fi

echo
echo "instructions per row of the real program (callgrind, 1,000 loans x 360 months)"
for format in csv json; do
  valgrind --tool=callgrind "--callgrind-out-file=$scratch/batch.out" "$bin/loantab" \
    --batch "$scratch/callgrind.csv" --format "$format" >/dev/null 2>&1
  awk -v format="$format" '/^totals:/ { printf "%-5s %14d %8d %8.0f\n", format, $2, 360000, $2 / 360000 }' \
    "$scratch/batch.out"
done

# instructions WORKLOAD BENCHMARK [PROGRAM]: the instructions of one run of the workload function
# (of terminal_bench unless another program is named).
instructions() {
  local out
  out=$(mktemp)
  valgrind --tool=callgrind --collect-atstart=no "--toggle-collect=(anonymous namespace)::$1*" \
    --callgrind-out-file="$out" "$bin/${3:-terminal_bench}" "--benchmark_filter=^$2\$" \
    --benchmark_min_time=0 >/dev/null 2>&1
  awk '/^totals:/ { print $2 }' "$out"
  rm -f "$out"
}

if ! $outside; then
  echo
  echo "instructions (callgrind, one run each)"
  printf '%-22s %14s %8s %14s\n' benchmark instructions rows per_row
  for entry in viewedSchedule:360 referenceViewedRows:360 printedSchedule:600 referencePrintout:600; do
    name=${entry%%:*}
    rows=${entry##*:}
    total=$(instructions "${name}Workload" "$name")
    printf '%-22s %14s %8s %14s\n' "$name" "$total" "$rows" "$((total / rows))"
  done
  # The painter alone, 360 rows (or presents) a run.
  for entry in scrolledRow:scrolledRow yearBlock:scrolledRow unchangedPresent:unchangedPresent; do
    name=${entry%%:*}
    total=$(instructions "${entry##*:}Workload" "$name" painter_bench)
    printf '%-22s %14s %8s %14s\n' "$name" "$total" 360 "$((total / 360))"
  done
  # The printout's progress line on the screen model, 600 months a run.
  total=$(instructions progressLineWorkload progressLine printout_bench)
  printf '%-22s %14s %8s %14s\n' progressLine "$total" 600 "$((total / 600))"
  # A row's six pictured figures, 360 rows a run: as singles (the direct path) and as expansions.
  for name in directRow digitPathRow; do
    total=$(instructions pictureRowsWorkload "$name" picture_bench)
    printf '%-22s %14s %8s %14s\n' "$name" "$total" 360 "$((total / 360))"
  done
  # A row's seven items, each its own output step, through a channel on the screen model and on a
  # printer that takes every byte, 360 rows a run.
  for name in screenRow printerRow; do
    total=$(instructions rowStepsWorkload "$name" row_steps_bench)
    printf '%-22s %14s %8s %14s\n' "$name" "$total" 360 "$((total / 360))"
  done
fi

# viewed NAME DOWNS [COMMAND...]: LOANTAB in a tmux server of its own at 80 x 25 (tmux-256color),
# all it writes logged to NAME.bytes: a 360-month schedule (100000 at 9 %) viewed with DOWNS Down
# keys, each sent once the screen shows the row before (a key typed while a row is written is
# lost), then Q back to the menu and Q to the end. COMMAND runs the program (valgrind ...).
viewed() {
  local name=$1 downs=$2 before screen i
  shift 2
  local tm=(tmux -L "lw-bench-$$" -f "$scratch/tmux.conf")
  printf '%s\n' 'set -g escape-time 0' 'set -g status off' 'set -g default-terminal tmux-256color' \
    >"$scratch/tmux.conf"
  rm -f "$name.bytes" "$name.done" "$scratch/go"
  # The program starts once its output is logged.
  "${tm[@]}" new-session -d -x 80 -y 25 -s bench "until [ -e $scratch/go ]; do sleep 0.05; done;
    env TERM=tmux-256color $* $bin/loantab; touch $name.done; sleep 600"
  "${tm[@]}" pipe-pane -O -t bench "cat >>'$name.bytes'"
  touch "$scratch/go"
  show() { "${tm[@]}" capture-pane -p -t bench; }
  until_shown() { until show | grep -qF -- "$1"; do sleep 0.05; done; }
  until_shown "SELECT:  S P R or Q"
  "${tm[@]}" send-keys -t bench s  # the capitals rule: s gives S
  for answer in "AMOUNT OF LOAN:100000" "ANNUAL INTEREST RATE:9" "TIME IN MONTHS:360" \
    "                                   >:jul 1995"; do
    until_shown "${answer%%:*}"
    "${tm[@]}" send-keys -t bench -l "${answer#*:}"
    "${tm[@]}" send-keys -t bench Enter
  done
  until_shown "Principal Per"
  before=$(show)
  for ((i = 0; i < downs; i++)); do
    "${tm[@]}" send-keys -t bench Down
    while screen=$(show); [ "$screen" = "$before" ]; do sleep 0.01; done
    before=$screen
  done
  "${tm[@]}" send-keys -t bench q
  until_shown "SELECT:  S P R or Q"
  "${tm[@]}" send-keys -t bench q
  until [ -e "$name.done" ]; do sleep 0.1; done
  "${tm[@]}" kill-server
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/lw-bench-$$"  # tmux leaves its socket behind
}

if command -v tmux >/dev/null 2>&1; then
  # Rows 31 to 330 of the schedule: the difference between two viewings that end there and at 30.
  echo
  echo "a viewed row of the real program in tmux (rows 31 to 330 of 100000 at 9 % for 360 months)"
  for downs in 30 330; do
    viewed "$scratch/view$downs" "$downs"
    viewed "$scratch/callgrind$downs" "$downs" valgrind --tool=callgrind \
      "--callgrind-out-file=$scratch/callgrind$downs.out"
  done
  python3 - "$scratch" <<'PYTHON'
import sys
scratch = sys.argv[1]
def totals(n):
    return next(int(l.split()[1]) for l in open(f"{scratch}/callgrind{n}.out") if l.startswith("totals:"))
def output(n):
    return open(f"{scratch}/view{n}.bytes", "rb").read()
lines = output(330).count(b"\n") - output(30).count(b"\n")
print(f"instructions per viewed row        {(totals(330) - totals(30)) / 300:9.0f}")
print(f"terminal bytes per scrolled line   {(len(output(330)) - len(output(30))) / lines:9.2f}"
      f"   ({lines} lines scrolled in; the least is 82)")
PYTHON
fi

if ! command -v hyperfine >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  echo "hyperfine or npm not found: no rows a second from outside"
  exit 0
fi
npm ci --prefix bench/node --no-audit --no-fund --silent

# Rows a second = rows / median time of a whole run, output to /dev/null. A group of commands runs
# in rounds of one run of each, one after the other, so that a change of the machine's load falls
# on all of them alike; beside each group, the load average before and after it.
echo
echo "rows a second from outside (hyperfine; 3.6 million rows each)"
rounds=7
measure() {
  local name=$1
  shift
  local before round warmup=(--warmup 1)
  before=$(load)
  for round in $(seq "$rounds"); do
    hyperfine "${warmup[@]}" --runs 1 --export-json "$scratch/$name.$round.json" "$@" \
      --output=null >/dev/null
    warmup=()
  done
  echo "load $before to $(load)" >"$scratch/$name.load"
}
measure peer "$bin/loantab --batch $scratch/long.csv" "node bench/node/financial_rows.js $scratch/long.csv"
# Beside 1 to 4 threads, the ceiling that the machine gives at the time: four programs at once on
# a quarter of the loans each, which share nothing.
for name in long short; do
  for quarter in 0 1 2 3; do
    awk -v q="$quarter" 'NR == 1 || (NR - 2) % 4 == q' "$scratch/$name.csv" >"$scratch/$name$quarter.csv"
  done
done
threads() {
  local file=$scratch/$1 jobs commands=()
  for jobs in 1 2 3 4; do commands+=("$bin/loantab --batch $file.csv --jobs $jobs"); done
  commands+=("for q in 0 1 2 3; do $bin/loantab --batch $file\$q.csv & done; wait")
  measure "jobs$2" "${commands[@]}"
}
threads long 360
threads short 12
python3 - "$scratch" "$rounds" <<'PYTHON'
import json, statistics, sys
scratch, rounds = sys.argv[1], int(sys.argv[2])
def medians(name):
    runs = [json.load(open(f"{scratch}/{name}.{r}.json"))["results"] for r in range(1, rounds + 1)]
    return [statistics.median(run[i]["times"][0] for run in runs) for i in range(len(runs[0]))]
def load(name):
    return open(f"{scratch}/{name}.load").read().strip()
ours, peer = medians("peer")
print(f"loantab --batch, one thread {3.6e6 / ours:12,.0f} rows/s   ({load('peer')})")
print(f"financial on node           {3.6e6 / peer:12,.0f} rows/s   ratio {peer / ours:.1f}")
for months in (360, 12):
    times = medians(f"jobs{months}")
    print(f"{months} months ({load(f'jobs{months}')})")
    for jobs, t in enumerate(times[:4], 1):
        print(f"  --jobs {jobs}                {3.6e6 / t:12,.0f} rows/s   "
              f"{times[0] / t:.2f} x one thread")
    print(f"  4 programs on quarters  {3.6e6 / times[4]:12,.0f} rows/s   "
          f"{times[0] / times[4]:.2f} x one thread")
PYTHON

# Where a run on 4 threads spends its time: on a core, or ready to run and waiting for one that
# other programs hold (the threads' schedstat, read until the run ends). With the cores free, the
# threads wait for none, and their time on a core is that of one thread.
echo
echo "time of the threads on a core, and ready but waiting for one (/proc/PID/task/*/schedstat)"
python3 - "$bin/loantab" "$scratch" <<'PYTHON'
import glob, os, subprocess, sys, time
loantab, scratch = sys.argv[1], sys.argv[2]
for months, name in ((360, "long"), (12, "short")):
    for jobs in (1, 4):
        started = time.perf_counter()
        run = subprocess.Popen([loantab, "--batch", f"{scratch}/{name}.csv", "--jobs", str(jobs)],
                               stdout=subprocess.DEVNULL)
        last = {}
        while run.poll() is None:
            for path in glob.glob(f"/proc/{run.pid}/task/*/schedstat"):
                try:
                    last[path] = [int(field) for field in open(path).read().split()[:2]]
                except (OSError, ValueError):
                    pass  # the thread has just ended
            time.sleep(0.002)
        wall = time.perf_counter() - started
        on_core = sum(v[0] for v in last.values()) / 1e9
        waiting = sum(v[1] for v in last.values()) / 1e9
        print(f"{months:3d} months, --jobs {jobs}: {wall:6.3f} s, on a core {on_core:6.3f} s, "
              f"waiting {waiting:6.3f} s (load {os.getloadavg()[0]:.1f})")
PYTHON
