#!/usr/bin/env bash
# PREPAYR once to a result, then Enter says HASTA LA VISTA and ends it.
source "$(dirname "$0")/lib.sh"

e2e_start prepayr
e2e_wait_for "SPECIFIED IN CONTRACT"
e2e_expect_row 2 "                             RULE OF 78'S CALCULATOR"
e2e_expect_row 9 "                ║  notes where the interest is the addon type. ║"
e2e_type 12
e2e_send Enter
e2e_type 3
e2e_send Enter
e2e_wait_for "PRESS ENTER TO QUIT"
e2e_expect_row 16 "                      THE LOAN IS PAID OFF EARLY........3"
e2e_expect_row 18 "                       57.69 PERCENT OF THE TOTAL INTEREST"
e2e_expect_row 20 "                               SHOULD BE REBATED"
e2e_expect_style 18 23 "15 on 2"
e2e_expect_style 18 59 "15 on 1"
e2e_send Enter
e2e_wait_for "HASTA LA VISTA"
e2e_expect_row 12 "                                HASTA LA VISTA"
e2e_expect_row 18 ""
e2e_wait_exit
e2e_expect_status 0
e2e_expect_terminal_restored
e2e_finish
