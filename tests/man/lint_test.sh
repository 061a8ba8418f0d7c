#!/usr/bin/env bash
# The manual pages of a build directory pass groff's and mandoc's checks without a warning.
#   tests/man/lint_test.sh BUILD_MAN_DIR
set -u
for tool in groff mandoc; do
  command -v $tool >/dev/null || { echo "man lint: $tool not found, skipped"; exit 77; }
done
failed=0
for page in "$1"/*.[0-9]; do
  report=$( { groff -ww -z -man -t "$page"; mandoc -T lint -W style "$page"; } 2>&1)
  if [ -n "$report" ]; then
    echo "$report"
    failed=1
  fi
done
exit $failed
