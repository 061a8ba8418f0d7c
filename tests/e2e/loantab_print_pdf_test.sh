#!/usr/bin/env bash
# LOANTAB printing to LPT1=PATH.pdf: the printout becomes that PDF, a page per sheet, and only
# once it is whole, at "printing Complete". A folder that is missing is the printer fault screen
# when the printer is opened, and Enter goes on once it is there; a disk too small for the file
# (a small tmpfs, as root) is the fault screen at the end, with no file left behind and an older
# file of that name unchanged, and Enter writes it once there is room.
source "$(dirname "$0")/lib.sh"
e2e_need_poppler
golden=$(dirname "$0")/../loantab/golden
fault="TURN PRINTER ON THEN PRESS ENTER TO CONTINUE"
unset PAPERSIZE
export PAPERCONF=$E2E_DIR/papersize XDG_CONFIG_HOME=$E2E_DIR  # libpaper 1 and 2
echo letter >"$PAPERCONF"

# The PDF must not be there before "printing Complete" while it is new.
absent_while_printing() {
  if [ -n "$absent_until_complete" ] && [ -e "$pdf" ]; then
    e2e_fail "the PDF is there before the printout is complete"
  fi
}

quit_loantab() {
  e2e_send q
  e2e_wait_exit 10
  e2e_expect_status 0
  e2e_expect_terminal_restored
}

# Nothing but the file itself in its folder: no temporary file is left.
only_the_file() {
  e2e_check "$1: the folder" "$(basename "$pdf")" "$(ls -A "$(dirname "$pdf")")"
}

# A whole printout, the file named in capitals; a person mistypes the months first.
pdf=$E2E_DIR/out/Schedule.PDF
absent_until_complete=yes
mkdir "$E2E_DIR/out"
e2e_start -e "LPT1=$pdf" -e "PAPERCONF=$PAPERCONF" -e "XDG_CONFIG_HOME=$XDG_CONFIG_HOME" loantab
e2e_wait_for "SELECT:  S P R or Q"
e2e_send p
e2e_answer "AMOUNT OF LOAN" 1000
e2e_answer "ANNUAL INTEREST RATE" 12
e2e_wait_for "TIME IN MONTHS"
e2e_type "12O"
e2e_send BSpace BSpace
e2e_type "20"
e2e_send Enter
e2e_answer "                                   >" "jul 1995"
e2e_wait_for "Turn on printer and press any key"
e2e_send x
e2e_print_until_fault_or_end absent_while_printing
e2e_check "120 months" complete "$outcome"
e2e_wait_for "SELECT:  S P R or Q" 8
e2e_check_pdf_sheets "120 months" "$pdf" "$golden/printout_120.txt"
e2e_check "paper" "612 x 792" "$(pdfinfo "$pdf" | sed -n 's/^Page size: *\([0-9.]* x [0-9.]*\).*/\1/p')"
only_the_file "120 months"

# A folder that is not there: the fault screen when the printer opens; Enter once it is made.
pdf=$E2E_DIR/later/x.pdf
absent_until_complete=
quit_loantab
e2e_start -e "LPT1=$pdf" -e "PAPERCONF=$PAPERCONF" -e "XDG_CONFIG_HOME=$XDG_CONFIG_HOME" loantab
e2e_wait_for "SELECT:  S P R or Q"
e2e_send p
e2e_wait_for "$fault"
mkdir "$E2E_DIR/later"
e2e_send Enter
e2e_wait_gone "$fault"
e2e_answer "AMOUNT OF LOAN" 1000
e2e_answer "ANNUAL INTEREST RATE" 12
e2e_answer "TIME IN MONTHS" 37
e2e_answer "                                   >" "jul 1995"
e2e_wait_for "Turn on printer and press any key"
e2e_send x
e2e_print_until_fault_or_end absent_while_printing
e2e_check "missing folder made" complete "$outcome"
e2e_wait_for "SELECT:  S P R or Q" 8
e2e_check_pdf_sheets "37 months" "$pdf" "$golden/printout_37.txt"
only_the_file "missing folder made"

# A full disk.
if [ "$(id -u)" -eq 0 ] && mkdir "$E2E_DIR/small" && mount -t tmpfs -o size=12k tmpfs "$E2E_DIR/small"; then
  trap 'umount "$E2E_DIR/small" 2>/dev/null; e2e_cleanup' EXIT
  pdf=$E2E_DIR/small/x.pdf
  echo "an older file" >"$pdf"
  quit_loantab
  e2e_start -e "LPT1=$pdf" -e "PAPERCONF=$PAPERCONF" -e "XDG_CONFIG_HOME=$XDG_CONFIG_HOME" loantab
  e2e_loantab_print 120
  e2e_print_until_fault_or_end absent_while_printing
  e2e_check "full disk" fault "$outcome"
  e2e_check "full disk: the older file" "an older file" "$(cat "$pdf")"
  only_the_file "full disk"
  mount -o remount,size=1m "$E2E_DIR/small"
  e2e_send Enter
  e2e_wait_gone "$fault"
  e2e_print_until_fault_or_end absent_while_printing
  e2e_check "room again" complete "$outcome"
  e2e_wait_for "SELECT:  S P R or Q" 8
  e2e_check_pdf_sheets "room again" "$pdf" "$golden/printout_120.txt"
  only_the_file "room again"
else
  echo "$E2E_NAME: the full disk is not tried: it needs root to mount a small tmpfs"
fi

quit_loantab
e2e_finish
