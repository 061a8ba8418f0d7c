#!/usr/bin/env bash
# QUIKPMT once to a result, then Enter ends it.
source "$(dirname "$0")/lib.sh"

e2e_start quikpmt
e2e_wait_for "Amount Financed"
e2e_expect_row 2 "                     ╔════════════════════════════════════╗"
e2e_expect_row 3 "                     ║o    MONTHLY PAYMENT CALCULATOR    o║"
e2e_expect_style 3 30 "15 on 1"
e2e_expect_style 25 80 "15 on 1"
# Keys typed before a prompt shows are discarded, so each entry waits for its prompt.
e2e_type 10000
e2e_send Enter
e2e_wait_for "Time In Months"
e2e_type 12
e2e_send Enter
e2e_wait_for "Annual Percentage Rate"
e2e_type 4.5
e2e_send Enter
e2e_wait_for "Press ENTER to end"
e2e_expect_row 7 "                     ≡ Amount Financed        \$  10000"
e2e_expect_row 9 "                     ≡ Annual Percentage Rate    4.5"
e2e_expect_row 11 "                     » MONTHLY PAYMENT IS:  \$ 853.78"
e2e_expect_row 13 "                     » TOTAL INTEREST IS:        \$ 245.36"
e2e_expect_row 16 "                           Press SPACE BAR to run again"
e2e_expect_style 11 46 "15 on 1"
e2e_send Enter
e2e_wait_exit
e2e_expect_status 0
e2e_expect_terminal_restored
e2e_finish
