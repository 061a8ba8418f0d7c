#!/usr/bin/env bash
# Installs what building LEDGERWRIGHT needs on Debian or Ubuntu; with "package", also what building
# and checking its Debian package needs; with "test", also what testing needs; with "bench", what
# scripts/bench.sh measures with. Only missing packages are installed; through sudo when not root.
# The fuzzers' clang is optional: the release's default clang, with its libFuzzer runtime where
# that is a package of its own.
set -euo pipefail

# cairo, fontconfig and libpaper: loantab's PDF pages; fonts-dejavu-core: the font they are set in;
# libboost-dev: the big integers of exact cents (headers only).
required=(g++ cmake make pkg-config libncurses-dev libcairo2-dev libfontconfig-dev libpaper-dev
          fonts-dejavu-core libboost-dev)
optional=()
case ${1:-} in
  package | test) required+=(dpkg-dev file lintian) ;;
esac
# bench: what scripts/bench.sh measures with from outside (node, with its npm, for the peer
# package; tmux, linux-perf and python3 for the printout), and GoogleTest, which the test preset it
# builds with looks for.
if [ "${1:-}" = bench ]; then
  required+=(libbenchmark-dev valgrind hyperfine strace nodejs googletest libgtest-dev libgmock-dev
             tmux linux-perf python3)
fi
if [ "${1:-}" = test ]; then
  # cups-daemon and cups-client: the print scheduler that the print-queue test starts for itself,
  # cups-filters its text and PDF filters; poppler-utils reads the PDF pages back; clang-format:
  # the layout check of the sources; python3: the exact cents check.
  required+=(googletest libgtest-dev libgmock-dev libbenchmark-dev tmux man-db groff-base mandoc
             cups-daemon cups-client cups-filters poppler-utils clang-format python3)
  optional+=(clang)
fi

missing() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}
# The libFuzzer runtime of the installed default clang, when it is missing and the release has it
# as a package of its own (libclang-rt-N-dev; older releases ship it in libclang-common-N-dev,
# which clang needs).
fuzzer_runtime() {
  [ ${#optional[@]} -gt 0 ] && command -v clang >/dev/null || return 0
  local runtime
  runtime=libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev
  if [ -n "$(missing "$runtime")" ] && apt-cache show "$runtime" >/dev/null 2>&1; then
    echo "$runtime"
  fi
}
mapfile -t need < <(missing "${required[@]}")
mapfile -t want < <(missing "${optional[@]}")
[ ${#need[@]} -eq 0 ] && [ ${#want[@]} -eq 0 ] && [ -z "$(fuzzer_runtime)" ] && exit 0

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
runtime=$(fuzzer_runtime)
if [ -n "$runtime" ]; then
  echo "installing (optional): $runtime"
  install "$runtime" || echo "optional package not available: $runtime"
fi
