#!/usr/bin/env bash
# Each target sees only its own headers and those of the targets it links: on a scratch copy of
# the sources, an include of a header from above or beside a file's target, quoted or angled, or of
# a header no target owns, fails to compile as not found. Each file compiles
# before its include is added, so the failure is the include's.
# Usage: include_roots_test.sh SOURCE_ROOT CXX
set -u
root=$1
cxx=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for entry in "$root"/*; do
  case $(basename "$entry") in build*) continue ;; esac
  cp -a "$entry" "$scratch"/
done
mkdir -p "$scratch"/console/extra
echo '#pragma once' >"$scratch"/console/extra/table.hpp
# The programs' build (the run preset) of the copy, with the compiler of the tests.
(cd "$scratch" && cmake --preset run -B build -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON) >"$scratch"/configure.log 2>&1 || {
  cat "$scratch"/configure.log
  exit 1
}

# Compiles FILE (from the scratch root) as its target does, without writing anything.
compile() {
  local command
  command=$(grep -F -- "-c $scratch/$1\"" "$scratch"/build/compile_commands.json |
              sed -E 's/^[[:space:]]*"command": "(.*)",?$/\1/; s/\\"/"/g; s/\\\\/\\/g')
  [ -n "$command" ] || { echo "$1: no compile command"; return 2; }
  (cd "$scratch"/build && eval "$command -fsyntax-only")
}

# FILE, then the include added to it.
cases=(
  console/screen.cpp '#include "console/host/terminal_session.hpp"'
  console/screen.cpp '#include <console/host/terminal_session.hpp>'
  console/screen.cpp '#include "console/printer/printer_system.hpp"'
  console/screen.cpp '#include "loantab/engine.hpp"'
  console/screen.cpp '#include "console/extra/table.hpp"'
  loantab/menu.cpp '#include "console/host/terminal_session.hpp"'
  loantab/menu.cpp '#include <loantab/command/batch.hpp>'
  calculators/quikpmt/command.cpp '#include "calculators/aprseek/command.hpp"'
  calculators/quikpmt/command.cpp '#include <calculators/aprseek/aprseek.hpp>'
)
# How g++ and clang++ say it.
not_found="No such file or directory|file not found"
status=0
for ((i = 0; i < ${#cases[@]}; i += 2)); do
  file=${cases[i]} include=${cases[i + 1]}
  cp "$scratch/$file" "$scratch/$file.kept"
  if ! compile "$file" >"$scratch"/out.log 2>&1; then
    echo "$file does not compile as it is:"
    cat "$scratch"/out.log
    exit 1
  fi
  echo "$include" >>"$scratch/$file"
  if compile "$file" >"$scratch"/out.log 2>&1; then
    echo "$file: $include compiled"
    status=1
  elif ! grep -qE "$not_found" "$scratch"/out.log; then
    echo "$file: $include failed for another reason:"
    cat "$scratch"/out.log
    status=1
  else
    echo "$file: $include: $(grep -m1 -E "$not_found" "$scratch"/out.log | sed 's/.*error: //')"
  fi
  mv "$scratch/$file.kept" "$scratch/$file"
done
exit $status
