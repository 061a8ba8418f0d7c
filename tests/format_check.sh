#!/usr/bin/env bash
# Every tracked C++ source follows .clang-format, as laid out by every clang-format installed
# (clang-format and each clang-format-N on the PATH): releases lay a few forms out differently,
# and the sources are written in forms they all agree on, so the verdict does not depend on which
# release checks. Outside a git checkout (an unpacked source tarball) there is no list of tracked
# files, and the check is skipped.
# Usage: format_check.sh SOURCE_ROOT
set -u
cd "$1" || exit 2
files=$(git ls-files '*.cpp' '*.hpp' 2>/dev/null) || { echo "not a git checkout: skipped"; exit 77; }

formatters() { # one path per installed formatter, the same binary named once
  local name
  for name in clang-format $(compgen -c clang-format- | grep -E '^clang-format-[0-9]+$'); do
    command -v "$name" >/dev/null && readlink -f "$(command -v "$name")"
  done | sort -u
}
mapfile -t installed < <(formatters)
if [ ${#installed[@]} -eq 0 ]; then
  echo "clang-format is not installed (scripts/setup.sh test installs it)"
  exit 1
fi

failed=()
for formatter in "${installed[@]}"; do
  version=$("$formatter" --version | grep -oE 'version [0-9]+' | cut -d' ' -f2)
  # shellcheck disable=SC2086
  if "$formatter" --dry-run -Werror $files; then
    echo "clang-format $version: every file as laid out"
  else
    failed+=("$version")
  fi
done
[ ${#failed[@]} -eq 0 ] && exit 0
echo "laid out differently by clang-format ${failed[*]} (of ${#installed[@]} installed)"
if [ ${#failed[@]} -lt ${#installed[@]} ]; then
  echo "the releases disagree here: write the lines above in a form that every release lays out alike"
fi
exit 1
