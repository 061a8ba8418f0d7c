#!/usr/bin/env bash
# Every tracked C++ source follows .clang-format. Outside a git checkout (an unpacked source
# tarball) there is no list of tracked files, and the check is skipped.
# Usage: format_check.sh SOURCE_ROOT
set -u
cd "$1" || exit 2
formatter=$(command -v clang-format-14 || command -v clang-format) || {
  echo "clang-format is not installed (scripts/setup.sh test installs it)"; exit 1; }
files=$(git ls-files '*.cpp' '*.hpp' 2>/dev/null) || { echo "not a git checkout: skipped"; exit 77; }
# shellcheck disable=SC2086
"$formatter" --dry-run -Werror $files
