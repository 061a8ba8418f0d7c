#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
if ! command -v clang++-14 >/dev/null; then
  echo "fuzz: clang++-14 not found, skipped"
  exit 0
fi
CXX=clang++-14 cmake -S . -B build-fuzz -DLW_BUILD_FUZZERS=ON -DBUILD_TESTING=OFF -DLW_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" >/dev/null
shopt -s nullglob
for fuzzer in build-fuzz/fuzz/*_fuzzer; do
  echo "fuzz: $(basename "$fuzzer") for ${seconds}s"
  "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 2>&1 | tail -n 3
done
