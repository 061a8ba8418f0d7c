#!/usr/bin/env bash
# A terminal smaller than the screen: the notice, wrapped between words; keys held until the
# terminal is large enough again, but Ctrl+C, which ends the program. At 80 x 24 the program
# shows rows 1 to 24, or rows 2 to 25 while row 25 holds text.
source "$(dirname "$0")/lib.sh"

notice_20x10=(
  "This program needs a" "terminal of 80" "columns and 24 rows;" "this one is 20 x 10."
  "Make the window" "larger. Press Ctrl+C" "to end."
)
notice_20x5=(
  "This program needs a" "terminal of 80" "columns and 24 rows;" "this one is 20 x 5."
  "Press Ctrl+C to end."
)

# A Q typed behind the notice does not end LOANTAB; it is taken once the terminal is large.
e2e_start loantab
e2e_wait_for "SELECT:  S P R or Q"
e2e_resize 20 10
e2e_wait_for "this one is 20 x 10."
for row in "${!notice_20x10[@]}"; do
  e2e_expect_text $((row + 1)) 1 "$(printf '%-20s' "${notice_20x10[$row]}")"
done
# Too few rows for all of it: how to end is still there, below the first words.
e2e_resize 20 5
e2e_wait_for "this one is 20 x 5."
for row in "${!notice_20x5[@]}"; do
  e2e_expect_text $((row + 1)) 1 "$(printf '%-20s' "${notice_20x5[$row]}")"
done
e2e_send q
sleep 0.5
e2e_check "running after Q behind the notice" "yes" "$([ -f "$E2E_DIR/status" ] || echo yes)"
e2e_resize 80 25
e2e_wait_exit 10
e2e_expect_status 0
e2e_expect_terminal_restored

# Ctrl+C behind the notice ends the program as the break does, with the terminal restored.
e2e_start loantab
e2e_wait_for "SELECT:  S P R or Q"
e2e_resize 60 20
e2e_wait_for "60 x 20."
e2e_send C-c
e2e_wait_exit
e2e_expect_status 130
e2e_expect_terminal_restored

# 80 x 24: rows 1 to 24 while row 25 is blank, rows 2 to 25 once it holds text.
e2e_start e2e_probe
e2e_wait_for "KEY:"
e2e_resize 80 24
e2e_wait_for "E2E PROBE"
e2e_expect_row 1 "E2E PROBE"
e2e_expect_row 10 "KEY:"
e2e_send L
e2e_wait_for "LAST ROW"
e2e_expect_row 24 "LAST ROW"
e2e_expect_row 9 "KEY:"
e2e_expect_row 11 "KEY 1: 76"
e2e_send L
e2e_wait_gone "LAST ROW"
e2e_expect_row 1 "E2E PROBE"
e2e_send Q
e2e_wait_exit
e2e_expect_status 0

e2e_finish
