#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal build, and one with
# AddressSanitizer and UndefinedBehaviorSanitizer. Both must pass. The fuzzers get a few seconds
# each first. Then the Debian package is built, checked by lintian and tested as installed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
jobs=$(nproc)

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DLW_WERROR=ON "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

scripts/fuzz.sh 5
run_suite build -DBUILD_TESTING=ON -DLW_BUILD_BENCH=ON
run_suite build-asan -DBUILD_TESTING=ON -DLW_SANITIZE=ON -DLW_BUILD_BENCH=OFF
deb=$(scripts/package.sh)
bash tests/package/installed_test.sh "$deb" build
