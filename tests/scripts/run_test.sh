#!/usr/bin/env bash
# scripts/run.sh in a copy of the source tree: the set-up and the build report on stderr and the
# program's output alone reaches stdout, on the first run (configure and build) and on a run over
# the tree it built.
#   tests/scripts/run_test.sh SOURCE_ROOT
source "$(dirname "$0")/../e2e/lib.sh"
src=$1

tree="$E2E_DIR/tree"
mkdir "$tree"
files=$(git -C "$src" ls-files --cached --others --exclude-standard 2>/dev/null) || {
  echo "$E2E_NAME: not a git checkout, skipped"
  exit 77
}
while IFS= read -r file; do
  [ -f "$src/$file" ] && echo "$file"
done <<<"$files" | (cd "$src" && xargs -d '\n' cp --parents -t "$tree")

csv="number,month,year,payment,interest,principal,balance,due,interest_to_date
1,JUL,1995,507.51,10.00,497.51,502.49,507.51,10.00
2,AUG,1995,507.51,5.02,502.49,0.00,0.00,15.02"
# nproc, which run.sh builds with, counts OMP_NUM_THREADS: two compilers beside the other tests.
for run in "first run" "prebuilt tree"; do
  OMP_NUM_THREADS=2 "$tree/scripts/run.sh" loantab --format csv 1000 12 2 'JUL 1995' \
    >"$E2E_DIR/out.csv" 2>"$E2E_DIR/err" </dev/null
  e2e_check "$run: status" 0 "$?"
  e2e_check "$run: stdout is the CSV alone" "$csv" "$(cat "$E2E_DIR/out.csv")"
  grep -q '^run.sh: building loantab$' "$E2E_DIR/err" ||
    e2e_fail "$run: no progress on stderr: $(cat "$E2E_DIR/err")"
done
e2e_finish
