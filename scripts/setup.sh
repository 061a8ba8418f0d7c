#!/usr/bin/env bash
# Installs what building (and, with "test", testing) LEDGERWRIGHT needs on Debian or Ubuntu.
# Only missing packages are installed; through sudo when not root. The fuzzers' clang is optional:
# where the release has no clang-14, the fuzz runs are skipped.
set -euo pipefail

required=(g++ cmake make pkg-config libncurses-dev)
optional=()
if [ "${1:-}" = test ]; then
  # cups-daemon and cups-client: the print scheduler that the print-queue test starts for itself.
  required+=(googletest libgtest-dev libgmock-dev libbenchmark-dev tmux cups-daemon cups-client)
  optional+=(clang-14 libclang-rt-14-dev)
fi

missing() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}
mapfile -t need < <(missing "${required[@]}")
mapfile -t want < <(missing "${optional[@]}")
[ ${#need[@]} -eq 0 ] && [ ${#want[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
install() { DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "$@"; }
"${sudo[@]}" apt-get update -qq
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  install "${need[@]}"
fi
if [ ${#want[@]} -gt 0 ]; then
  echo "installing (optional): ${want[*]}"
  install "${want[@]}" || echo "optional packages not available: ${want[*]}"
fi
