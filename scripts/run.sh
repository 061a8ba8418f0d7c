#!/usr/bin/env bash
# Installs what is missing, builds, and starts a program: loantab (the default), quikpmt, aprseek
# or prepayr, with the arguments that follow. The program starts only when the build succeeded.
# The set-up and the build report on stderr: stdout is the program's alone, so that
# `scripts/run.sh loantab --format csv ... > out.csv` holds only the CSV.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-loantab}
case $program in
  loantab | quikpmt | aprseek | prepayr) ;;
  *)
    echo "run.sh: there is no program '$program'; the programs are loantab, quikpmt, aprseek and prepayr" >&2
    exit 2
    ;;
esac
shift || true
exec 3>&1 1>&2
echo "run.sh: checking the packages needed to build"
scripts/setup.sh
echo "run.sh: configuring build/"
cmake --preset run >/dev/null
echo "run.sh: building $program"
if ! cmake --build --preset run -j "$(nproc)" --target "$program"; then
  echo "run.sh: the build failed; $program was not started" >&2
  exit 1
fi
exec "build/bin/$program" "$@" 1>&3 3>&-
