#!/usr/bin/env bash
# LOANTAB printing into a command (LPT1='|COMMAND') that does not take the printout whole: one
# that ends without reading it, one that reads it and fails, one that ends between pages with the
# first page unread, one that never ends. Each gives the printer fault screen instead of
# "printing Complete"; once the cause is gone, Enter sends what was never printed to a fresh run
# and completes with the whole printout. No process of a command is left behind: none at the
# menu after a printout, none after LOANTAB has ended.
source "$(dirname "$0")/lib.sh"
golden=$(dirname "$0")/../loantab/golden
want=$E2E_DIR/want
iconv -f UTF-8 -t IBM437 "$golden/printout_12.txt" | sed 's/$/\r/' >"$want"
fault="TURN PRINTER ON THEN PRESS ENTER TO CONTINUE"

answer() {
  e2e_wait_for "$1"
  e2e_type "$2"
  e2e_send Enter
}

# Prints MONTHS (12 when not given) with the menu's P, up to the printer-ready key.
print_months() {
  e2e_wait_for "SELECT:  S P R or Q"
  e2e_send p
  answer "AMOUNT OF LOAN" 1000
  answer "ANNUAL INTEREST RATE" 12
  answer "TIME IN MONTHS" "${1:-12}"
  answer "                                   >" "jul 1995"
  e2e_wait_for "Turn on printer and press any key"
  e2e_send x
}

# The children of a process, as "PID STATE" lines.
children_of() {
  local stat
  for stat in /proc/[0-9]*/stat; do
    awk -v parent="$1" '$4 == parent { print $1, $3 }' "$stat" 2>/dev/null
  done
}

# The processes (not zombies) run as the command line given.
running_as() {
  local dir
  for dir in /proc/[0-9]*; do
    [ "$( (tr '\0' ' ' <"$dir/cmdline") 2>/dev/null)" = "$1 " ] || continue
    awk '$3 != "Z" { print $1 }' "$dir/stat" 2>/dev/null
  done
}

# A command that fails until the file ok exists, then writes what it reads to out.
check_fault_then_complete() {
  local name=$1 command=$2 dir=$E2E_DIR/$1
  mkdir -p "$dir"
  e2e_start -e "LPT1=|$command" loantab
  e2e_check "$name: no child before printing" "" "$(children_of "$E2E_PID")"
  print_months
  e2e_wait_for "$fault" 8
  e2e_expect_text 14 30 "OR Q TO RETURN TO DOS"
  e2e_check "$name: printing Complete before the fault" "" \
    "$(e2e_capture | grep -F "printing Complete")"
  touch "$dir/ok"
  e2e_send Enter
  e2e_wait_for "printing Complete" 8
  e2e_wait_for "SELECT:  S P R or Q" 8
  e2e_check "$name: printout" "$(od -An -c "$want")" "$(od -An -c "$dir/out" 2>/dev/null)"
  e2e_check "$name: children at the menu" "" "$(children_of "$E2E_PID")"
  e2e_send q
  e2e_wait_exit 10
  e2e_expect_status 0
}

# Reads nothing and ends with status 0: the printout was never taken.
check_fault_then_complete reads-nothing \
  "if [ -e $E2E_DIR/reads-nothing/ok ]; then cat >$E2E_DIR/reads-nothing/out; else sleep 1; fi"
# Reads everything and fails.
check_fault_then_complete fails \
  "cat >$E2E_DIR/fails/out; [ -e $E2E_DIR/fails/ok ] || exit 3"

# Reads nothing and ends while LOANTAB waits for a new sheet, with the first page in the pipe.
# The next page meets the fault screen; the fresh run gets the printout from its first byte.
dir=$E2E_DIR/ends-between-pages
mkdir -p "$dir"
e2e_start -e "LPT1=|if [ -e $dir/ok ]; then cat >$dir/out; else until [ -e $dir/gone ]; do sleep 0.05; done; fi" loantab
print_months 120
e2e_wait_for "Insert new sheet or advance paper to the top of next page" 8
touch "$dir/gone"
for _ in $(seq 100); do
  [ -z "$(children_of "$E2E_PID" | awk '$2 != "Z"')" ] && break
  sleep 0.05
done
e2e_check "between pages: command ended" "" "$(children_of "$E2E_PID" | awk '$2 != "Z"')"
e2e_send Enter
e2e_wait_for "$fault" 8
e2e_check "between pages: printing Complete before the fault" "" \
  "$(e2e_capture | grep -F "printing Complete")"
touch "$dir/ok"
e2e_send Enter
e2e_wait_for "Insert new sheet or advance paper to the top of next page" 8
e2e_send Enter
e2e_wait_for "printing Complete" 8
e2e_wait_for "SELECT:  S P R or Q" 8
e2e_check "between pages: printout" \
  "$(iconv -f UTF-8 -t IBM437 "$golden/printout_120.txt" | sed 's/$/\r/' | od -An -c)" \
  "$(od -An -c "$dir/out" 2>/dev/null)"
e2e_send q
e2e_wait_exit 10
e2e_expect_status 0

# Never reads and never ends: no progress for the printer's time-out, then the fault screen;
# Q ends LOANTAB, and the command with it.
marker="sleep 100.$$"
e2e_start -e "LPT1=|$marker" loantab
print_months
e2e_wait_for "$fault" 20
e2e_check "running command at the fault screen" 1 "$(running_as "$marker" | wc -l)"
e2e_type Q
e2e_send Enter
e2e_wait_exit 10
e2e_expect_status 0
e2e_expect_terminal_restored
e2e_check "command left after the end" "" "$(running_as "$marker")"
e2e_finish
