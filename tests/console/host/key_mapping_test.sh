#!/usr/bin/env bash
# The key decoder's mapping covers every terminal key by name: a copy of the decoder with a key
# added to TerminalKey, or with one key's case taken out, must fail to compile with the project's
# warnings as errors, while the copy as it stands compiles.
# Usage: key_mapping_test.sh COMPILER SOURCE_ROOT
set -u
compiler=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# Compiles the decoder of the tree at $1; the diagnostics go to $1.log.
compiles() {
  "$compiler" -std=c++20 -fsyntax-only -Wall -Wextra -Wswitch-enum -Werror -I "$1" \
    "$1/console/host/key_decoder.cpp" >"$1.log" 2>&1
}

# A copy of the console sources, changed by the sed script given.
variant() {
  mkdir -p "$work/$1"
  cp -r "$root/console" "$work/$1/"
  [ -n "$2" ] && sed -i "$2" "$work/$1/console/host/$3"
  echo "$work/$1"
}

tree=$(variant unchanged "" "")
compiles "$tree" || { echo "the decoder as it stands does not compile:"; cat "$tree.log"; status=1; }

tree=$(variant added 's/^  ctrlPageDown,$/  ctrlPageDown,\n  ctrlInsert,/' key_decoder.hpp)
grep -q ctrlInsert "$tree/console/host/key_decoder.hpp" || { echo "could not add a key"; status=1; }
if compiles "$tree" || ! grep -q ctrlInsert "$tree.log"; then
  echo "a key added to TerminalKey without its PC key compiled"; status=1
fi

tree=$(variant removed '/case TerminalKey::ctrlEnd:/d' key_decoder.cpp)
if compiles "$tree" || ! grep -q ctrlEnd "$tree.log"; then
  echo "a terminal key without its case compiled"; status=1
fi
exit $status
