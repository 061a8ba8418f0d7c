#!/usr/bin/env bash
# Installs what building (and, with "test", testing) LEDGERWRIGHT needs on Debian or Ubuntu.
# Only missing packages are installed; through sudo when not root.
set -euo pipefail

packages=(g++ cmake make pkg-config libncurses-dev)
if [ "${1:-}" = test ]; then
  packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev tmux clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
