#!/usr/bin/env bash
# The layering check on a small tree: upward includes, a curses include outside the terminal host
# and a file no rule covers are each reported with their place; allowed includes are not.
set -u
check=$(dirname "$0")/layering_check.sh
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root"/console/host "$root"/console/extra "$root"/loantab
printf '%s\n' '#include "console/screen.hpp"' '#include "console/host.hpp"' \
  '#include "console/printer/printer_system.hpp"' >"$root"/console/screen.cpp
printf '%s\n' '#include <curses.h>' '#include "console/host/terminal_session.hpp"' \
  >"$root"/console/host/terminal_painter.cpp
printf '%s\n' '// the menu' '#include "loantab/engine.hpp"' '#include "console/console.hpp"' \
  '  #  include "console/host/terminal_session.hpp"' '#include <termios.h>' >"$root"/loantab/menu.cpp
touch "$root"/console/extra/table.hpp

expected='console/extra/table.hpp: no layering rule covers this file
console/screen.cpp:3: includes "console/printer/printer_system.hpp", which this layer may not use
loantab/menu.cpp:4: includes "console/host/terminal_session.hpp", which this layer may not use
loantab/menu.cpp:5: includes <termios.h>, which only the terminal host may use'
actual=$(bash "$check" "$root")
status=$?
if [ "$status" -ne 1 ] || [ "$actual" != "$expected" ]; then
  echo "status $status, expected 1"
  diff <(echo "$expected") <(echo "$actual")
  exit 1
fi
