#!/usr/bin/env bash
# LOANTAB printing on a real terminal: a 120-month schedule printed into a file (LPT1=PATH), two
# new sheets on the way, the bytes compared with the printout of the headless run
# (tests/loantab/golden/printout_120.txt, CR LF line ends, code page 437).
source "$(dirname "$0")/lib.sh"
golden=$(dirname "$0")/../loantab/golden/printout_120.txt
printout=$E2E_DIR/printout

e2e_start -e "LPT1=$printout" loantab
e2e_wait_for "SELECT:  S P R or Q"
e2e_send p  # the capitals rule makes it "P"
e2e_answer "AMOUNT OF LOAN" 1000
e2e_answer "ANNUAL INTEREST RATE" 12
e2e_answer "TIME IN MONTHS" 120
e2e_answer "                                   >" "jul 1995"
e2e_wait_for "Turn on printer and press any key"
e2e_expect_text 10 23 "Turn on printer and press any key"
e2e_send x
for sheet in 1 2; do
  e2e_wait_for "Insert new sheet or advance paper to the top of next page"
  e2e_expect_text 11 13 "Insert new sheet or advance paper to the top of next page"
  e2e_expect_text 13 27 "and press ENTER to continue"
  e2e_send Enter
done
e2e_wait_for "printing Complete"
e2e_expect_text 10 31 "printing month number  120"
e2e_expect_text 12 34 "printing Complete"
e2e_wait_for "SELECT:  S P R or Q" 8
e2e_check "printout" "$(iconv -f UTF-8 -t IBM437 "$golden" | sed 's/$/\r/' | od -An -c)" \
  "$(od -An -c "$printout")"
e2e_send q
e2e_wait_for "ARRIVEDERCI"
e2e_wait_exit 10
e2e_expect_status 0
e2e_expect_terminal_restored
e2e_finish
