#!/usr/bin/env bash
# Runs the Google Benchmark programs of a build (default build/, configured with
# -DLW_BUILD_BENCH=ON), then counts instructions per schedule row with callgrind: each workload of
# terminal_bench runs once with collection inside that function only.
#   scripts/bench.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bin=$build/bin
cmake --build "$build" -j8 --target terminal_bench schedule_bench decimal_bench key_decoder_bench batch_bench

for program in terminal_bench schedule_bench decimal_bench key_decoder_bench batch_bench; do
  "$bin/$program"
done

if ! command -v valgrind >/dev/null 2>&1; then
  echo "valgrind not found: no instruction counts"
  exit 0
fi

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
