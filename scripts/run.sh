#!/usr/bin/env bash
# Installs what is missing, builds, and starts a program: loantab (the default), quikpmt, aprseek
# or prepayr.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-loantab}
scripts/setup.sh
cmake -S . -B build -DBUILD_TESTING=OFF -DLW_BUILD_BENCH=OFF >/dev/null
cmake --build build -j "$(nproc)" --target "$program" >/dev/null
exec "build/bin/$program"
