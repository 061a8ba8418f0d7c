#!/usr/bin/env bash
# LOANTAB started with less and less memory (ulimit -v): at every limit where it gets as far as
# the terminal, it either runs or says it is out of memory, never that the terminal type (a known
# one) is not known. The sanitizers' shadow memory does not fit under such limits: skipped there.
source "$(dirname "$0")/lib.sh"
if [ -n "${E2E_SANITIZED:-}" ]; then
  echo "$E2E_NAME: not under the sanitizers, skipped"
  exit 77
fi
said_out_of_memory=0
# Steps of 100 KiB: the limits where it fails in the terminal's set-up span only a few hundred.
for limit in $(seq 4000 100 12000); do
  err=$E2E_DIR/err.$limit
  e2e_start /bin/sh -c "ulimit -v $limit; exec \"\$0\" 2>'$err'" "$E2E_BIN_DIR/loantab"
  deadline=$((SECONDS + 5))
  until [ -f "$E2E_DIR/status" ] || e2e_capture | grep -qF "SELECT:"; do
    [ $SECONDS -lt $deadline ] || break
    sleep 0.05
  done
  e2e_check "message at ulimit -v $limit" "" "$(grep -F "is not known" "$err")"
  grep -qiF "loantab: out of memory" "$err" && said_out_of_memory=$((said_out_of_memory + 1))
done
e2e_check "limits where it said it is out of memory" yes \
  "$([ $said_out_of_memory -gt 0 ] && echo yes)"
e2e_finish
