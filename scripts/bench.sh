#!/usr/bin/env bash
# Configures build/ through the test preset (as scripts/test.sh does: the tests' support and the
# Google Benchmark programs), builds and runs the benchmark programs, then counts instructions per
# schedule row with callgrind: each workload of terminal_bench runs once with collection inside
# that function only. Then measures the real program from outside: instructions per batch row
# (callgrind over the whole run), and rows a second beside the financial package on node
# (installed here from the npm registry) and on 1 to 4 threads (hyperfine).
#   scripts/bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh bench
programs=(terminal_bench schedule_bench decimal_bench key_decoder_bench batch_bench)
cmake --preset test >/dev/null
cmake --build --preset test -j8 --target "${programs[@]}"
bin=build/bin

for program in "${programs[@]}"; do
  "$bin/$program"
done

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

# instructions WORKLOAD BENCHMARK: the instructions of one run of the workload function.
instructions() {
  local out
  out=$(mktemp)
  valgrind --tool=callgrind --collect-atstart=no "--toggle-collect=(anonymous namespace)::$1*" \
    --callgrind-out-file="$out" "$bin/terminal_bench" "--benchmark_filter=^$2\$" \
    --benchmark_min_time=0 >/dev/null 2>&1
  awk '/^totals:/ { print $2 }' "$out"
  rm -f "$out"
}

echo
echo "instructions (callgrind, one run each)"
printf '%-22s %14s %8s %14s\n' benchmark instructions rows per_row
for entry in viewedSchedule:360 referenceViewedRows:360 printedSchedule:600 referencePrintout:600; do
  name=${entry%%:*}
  rows=${entry##*:}
  total=$(instructions "${name}Workload" "$name")
  printf '%-22s %14s %8s %14s\n' "$name" "$total" "$rows" "$((total / rows))"
done

if ! command -v hyperfine >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  echo "hyperfine or npm not found: no rows a second from outside"
  exit 0
fi
npm ci --prefix bench/node --no-audit --no-fund --silent

# Rows a second = rows / mean time of a whole run, output to /dev/null.
echo
echo "rows a second from outside (hyperfine; 3.6 million rows each)"
hyperfine --warmup 1 --runs 5 --export-json "$scratch/peer.json" \
  "$bin/loantab --batch $scratch/long.csv" "node bench/node/financial_rows.js $scratch/long.csv" \
  --output=null >/dev/null
for months in 360 12; do
  file=$scratch/long.csv
  [ "$months" = 12 ] && file=$scratch/short.csv
  hyperfine --warmup 1 --runs 5 --export-json "$scratch/jobs$months.json" \
    --parameter-scan jobs 1 4 "$bin/loantab --batch $file --jobs {jobs}" --output=null >/dev/null
done
python3 - "$scratch" <<'PYTHON'
import json, sys
scratch = sys.argv[1]
def means(name):
    return [r["mean"] for r in json.load(open(f"{scratch}/{name}.json"))["results"]]
ours, peer = means("peer")
print(f"loantab --batch, one thread {3.6e6 / ours:12,.0f} rows/s")
print(f"financial on node           {3.6e6 / peer:12,.0f} rows/s   ratio {peer / ours:.1f}")
for months in (360, 12):
    times = means(f"jobs{months}")
    for jobs, t in enumerate(times, 1):
        print(f"{months:3d} months, --jobs {jobs}      {3.6e6 / t:12,.0f} rows/s   "
              f"{times[0] / t:.2f} x one thread")
PYTHON
