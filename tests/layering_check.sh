#!/usr/bin/env bash
# Fails when a file reaches across the project's layers: only the terminal host may include the
# curses or termios headers, and the console library includes nothing of the programs.
set -u
cd "$1" || exit 2
status=0
hits=$(grep -rlE '#include *<(n?curses[^>]*|term\.h|termios\.h)>' console loantab calculators \
         --include='*.cpp' --include='*.hpp' | grep -v '^console/host/terminal' || true)
if [ -n "$hits" ]; then
  echo "curses or termios outside the terminal host:"; echo "$hits"; status=1
fi
hits=$(grep -rlE '#include *"(loantab|calculators)/' console --include='*.cpp' --include='*.hpp' || true)
if [ -n "$hits" ]; then
  echo "the console library includes a program:"; echo "$hits"; status=1
fi
[ $status -eq 0 ] && echo "layering: 1 passed, 0 failed"
exit $status
