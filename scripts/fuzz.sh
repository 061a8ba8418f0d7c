#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of seconds. Any clang
# whose libFuzzer links will do: the release's default clang++ first, then the newest clang++-N.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}

links_fuzzer() {
  local dir
  dir=$(mktemp -d)
  printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
    'extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }' \
    >"$dir/probe.cpp"
  "$1" -fsanitize=fuzzer,address,undefined "$dir/probe.cpp" -o "$dir/probe" >/dev/null 2>&1
  local status=$?
  rm -rf "$dir"
  return $status
}

find_clang() {
  local candidate
  for candidate in clang++ $(compgen -c clang++- | grep -E '^clang\+\+-[0-9]+$' | sort -t- -k2 -rn | uniq); do
    if command -v "$candidate" >/dev/null && links_fuzzer "$candidate"; then
      echo "$candidate"
      return 0
    fi
  done
  return 1
}

if ! cxx=$(find_clang); then
  echo "fuzz: no clang++ with libFuzzer found (scripts/setup.sh test installs one), skipped"
  exit 0
fi
echo "fuzz: building with $cxx"
# The fuzz preset (build-fuzz/) makes warnings errors here too: this is the build that shows what
# clang has to say.
CXX=$cxx cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" >/dev/null
shopt -s nullglob
# The leaks of libraries that keep their memory until the process ends (fontconfig's, reached
# through the PDF pages) are not the fuzzed code's.
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan_suppressions.txt:print_suppressions=0
# Each fuzzer's last lines of statistics; on a finding, its whole report and the input's file.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for fuzzer in build-fuzz/fuzz/*_fuzzer; do
  echo "fuzz: $(basename "$fuzzer") for ${seconds}s"
  if "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 >"$log" 2>&1; then
    tail -n 3 "$log"
  else
    status=$?
    grep -v '^#[0-9]' "$log" | tail -n 60
    exit $status
  fi
done
