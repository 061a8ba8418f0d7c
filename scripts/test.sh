#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal build, and one with
# AddressSanitizer and UndefinedBehaviorSanitizer. Both must pass. The fuzzers get a few seconds
# each first. Then the Debian package is built, checked by lintian and tested as installed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
jobs=$(nproc)

# run_suite PRESET: configures, builds and tests through the presets of that name
# (CMakePresets.json; build/ for test, build-asan/ for asan).
run_suite() {
  cmake --preset "$1"
  cmake --build --preset "$1" -j "$jobs"
  ctest --preset "$1" -j "$jobs"
}

scripts/fuzz.sh 5
run_suite test
run_suite asan
deb=$(scripts/package.sh)
bash tests/package/installed_test.sh "$deb" build
