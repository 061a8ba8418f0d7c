#!/usr/bin/env bash
# The layering check on a small tree: an include found beside its file instead of through the
# include roots, curses outside the terminal host and GoogleTest outside the tests are each
# reported with their place, and a cycle of includes by its units; includes spelled from the root
# are not.
set -u
check=$(dirname "$0")/layering_check.sh
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root"/console/host "$root"/loantab/command
touch "$root"/console/screen.hpp "$root"/console/host/terminal_session.hpp "$root"/loantab/engine.hpp
printf '%s\n' '#include "console/screen.hpp"' '#include "host/terminal_session.hpp"' \
  '#include <gtest/gtest.h>' >"$root"/console/screen.cpp
printf '%s\n' '#include <curses.h>' '#include "console/host/terminal_session.hpp"' \
  >"$root"/console/host/terminal_painter.cpp
printf '%s\n' '// the menu' '#include "loantab/engine.hpp"' '  #  include "../engine.hpp"' \
  '#include <termios.h>' >"$root"/loantab/command/batch.cpp
# The channel's header includes the console's, whose source includes the channel's back.
printf '%s\n' '#include "console/console.hpp"' >"$root"/console/channel.hpp
printf '%s\n' '#include "console/screen.hpp"' >"$root"/console/console.hpp
printf '%s\n' '#include "console/console.hpp"' '#include "console/channel.hpp"' >"$root"/console/console.cpp

expected='console/screen.cpp:2: includes "host/terminal_session.hpp" beside the file; spell it from the repository'"'"'s root
console/screen.cpp:3: includes <gtest/gtest.h>, which only the tests may use
loantab/command/batch.cpp:3: includes "../engine.hpp" beside the file; spell it from the repository'"'"'s root
loantab/command/batch.cpp:4: includes <termios.h>, which only the terminal host may use
an include cycle through:
console/channel
console/console'
actual=$(bash "$check" "$root")
status=$?
if [ "$status" -ne 1 ] || [ "$actual" != "$expected" ]; then
  echo "status $status, expected 1"
  diff <(echo "$expected") <(echo "$actual")
  exit 1
fi
