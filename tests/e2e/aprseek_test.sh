#!/usr/bin/env bash
# APRSEEK once to a result, then Enter says AU REVOIR and ends it.
source "$(dirname "$0")/lib.sh"

e2e_start aprseek
e2e_wait_for "AMOUNT OF LOAN"
e2e_expect_row 3 "          ║                         APRSEEK                            ║"
e2e_expect_style 3 11 "15 on 4"
e2e_expect_style 3 73 "15 on 1"
e2e_type 5000
e2e_send Enter
e2e_type 100
e2e_send Enter
e2e_type 60
e2e_send Enter
e2e_wait_for "PRESS ENTER TO END"
e2e_expect_row 15 "                              NUMBER OF MONTHS  60"
e2e_expect_row 18 "                            CALCULATED.  PLEASE WAIT..."
e2e_expect_row 20 "                           ANNUAL INTEREST RATE =  7.42 %"
e2e_expect_style 20 27 "15 on 2"
e2e_expect_style 20 58 "15 on 1"
e2e_expect_row 22 "                           PRESS SPACE BAR TO RUN AGAIN"
e2e_send Enter
e2e_wait_for "AU REVOIR"
e2e_expect_row 12 "                                  AU REVOIR"
e2e_expect_row 20 ""
e2e_wait_exit
e2e_expect_status 0
e2e_expect_terminal_restored
e2e_finish
