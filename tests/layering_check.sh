#!/usr/bin/env bash
# What the include roots of the build cannot see. Every offending include is reported as
# FILE:LINE:
# - a quoted include is spelled from the repository's root: one that names a file beside the
#   including file (or climbs with "..") would be found there before any include root is searched;
# - only the terminal host includes curses or termios, only the tests GoogleTest, only the
#   benchmarks Google Benchmark;
# - no include cycle: a header and its source are one unit, and the units one includes from may
#   never include it back, directly or through others. Each cycle is named by its units.
# Usage: layering_check.sh ROOT
set -u
cd "$1" || exit 2

status=0
fail() {
  echo "$1"
  status=1
}

edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
files=$(find console loantab calculators tests fuzz bench -type f \( -name '*.cpp' -o -name '*.hpp' \) \
          2>/dev/null | sort)
for file in $files; do
  unit=${file%.*}
  while read -r line path; do
    if [[ $path == *..* || -e $(dirname "$file")/$path ]]; then
      fail "$file:$line: includes \"$path\" beside the file; spell it from the repository's root"
    elif [[ -e $path ]]; then
      [ "${path%.*}" = "$unit" ] || echo "$unit ${path%.*}" >>"$edges"
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
             sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1 \2/')
  while read -r line path; do
    case $path in
      curses.h | ncurses*.h | ncursesw/* | term.h | termios.h)
        [[ $file =~ ^console/host/(terminal_|terminfo_) ]] ||
          fail "$file:$line: includes <$path>, which only the terminal host may use" ;;
      gtest/* | gmock/*)
        [[ $file =~ ^tests/ ]] || fail "$file:$line: includes <$path>, which only the tests may use" ;;
      benchmark/*)
        [[ $file =~ ^bench/ ]] || fail "$file:$line: includes <$path>, which only the benchmarks may use" ;;
    esac
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<' "$file" |
             sed -E 's/^([0-9]+):[^<]*<([^>]+)>.*/\1 \2/')
done

# tsort names the units of each cycle it finds, one a line after "input contains a loop".
cycles=$(tsort "$edges" 2>&1 >/dev/null | sed -E "s/^tsort: ([^:]*: )?//")
if [ -n "$cycles" ]; then
  fail "$(echo "$cycles" | sed -E 's/^input contains a loop:$/an include cycle through:/')"
fi
exit $status
