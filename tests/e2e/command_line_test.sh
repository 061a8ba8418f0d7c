#!/usr/bin/env bash
# The command line of every program, with no terminal at all: --help and --version on stdout with
# status 0 (the first of them given wins), anything else a usage error on stderr with status 2, a
# help that cannot be written 1; without arguments and a terminal, a message naming the command.
source "$(dirname "$0")/lib.sh"

expect() { # DESCRIPTION WANT GOT
  [ "$2" = "$3" ] || e2e_fail "$1"$'\n'"  want: [$2]"$'\n'"  got:  [$3]"
}

version=$(sed -n 's/^project(ledgerwright VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
for program in loantab quikpmt aprseek prepayr; do
  bin=$E2E_BIN_DIR/$program
  first=$("$bin" --help </dev/null | head -n 1)
  expect "$program --help" "Usage: $program" "$first"
  expect "$program --help status" 0 "$("$bin" --help </dev/null >/dev/null 2>&1; echo $?)"
  expect "$program --version" "$program (ledgerwright) $version" "$("$bin" --version </dev/null)"

  err=$("$bin" --verbose </dev/null 2>&1 >"$E2E_DIR/out"; echo "status $?")
  expect "$program --verbose" "$program: unknown option '--verbose'
Try '$program --help' for more information.
status 2" "$err"
  expect "$program --verbose writes nothing on stdout" "" "$(cat "$E2E_DIR/out")"

  expect "$program --version --help" "$program (ledgerwright) $version" \
    "$("$bin" --version --help </dev/null)"
  expect "$program --help --version" "Usage: $program" "$("$bin" --help --version </dev/null | head -n 1)"
  expect "$program without a terminal" "$program: standard input and output must be a terminal
status 2" "$("$bin" </dev/null 2>&1 >/dev/null; echo "status $?")"

  err=$("$bin" --help 2>&1 >&-; echo "status $?")
  expect "$program --help with stdout closed" "$program: cannot write to standard output: Bad file descriptor
status 1" "$err"
done

# Each form's usage shows only what it takes: --batch writes no printout.
expect "loantab --batch usage" "       loantab --batch FILE|- [--format csv|json] [--jobs N] [--arith legacy|exact]" \
  "$("$E2E_BIN_DIR/loantab" --help | grep -e '^ *loantab --batch')"
e2e_finish
