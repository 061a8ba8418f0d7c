#!/usr/bin/env bash
# LOANTAB started with less and less memory (ulimit -d, the data limit: the shared libraries'
# code, which is most of the address space, does not count, so the limits reach the heap): at
# every limit where it gets as far as the terminal, it either runs or says it is out of memory,
# never that the terminal type (a known one) is not known, and never ends by an allocation that
# escaped ("terminate called ..."). The sanitizers' shadow memory does
# not fit under such limits: skipped there.
source "$(dirname "$0")/lib.sh"
if [ -n "${E2E_SANITIZED:-}" ]; then
  echo "$E2E_NAME: not under the sanitizers, skipped"
  exit 77
fi
said_out_of_memory=0
for limit in $(seq 400 50 2000); do
  err=$E2E_DIR/err.$limit
  e2e_start /bin/sh -c "ulimit -d $limit; exec \"\$0\" 2>'$err'" "$E2E_BIN_DIR/loantab"
  deadline=$((SECONDS + 5))
  until [ -f "$E2E_DIR/status" ] || e2e_capture | grep -qF "SELECT:"; do
    [ $SECONDS -lt $deadline ] || break
    sleep 0.05
  done
  e2e_check "message at ulimit -d $limit" "" "$(grep -E "is not known|terminate called" "$err")"
  grep -qiF "loantab: out of memory" "$err" && said_out_of_memory=$((said_out_of_memory + 1))
done
e2e_check "limits where it said it is out of memory" yes \
  "$([ $said_out_of_memory -gt 0 ] && echo yes)"
e2e_finish
