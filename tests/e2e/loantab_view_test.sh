#!/usr/bin/env bash
# LOANTAB on a real terminal: a schedule viewed on the screen to its end with one Down key per
# row, every screen compared with the same screen of the headless run
# (tests/loantab/golden/viewing_12.txt), then "n" back to the menu and the quit.
source "$(dirname "$0")/lib.sh"
golden=$(dirname "$0")/../loantab/golden/viewing_12.txt

# expect_screen K: waits until the terminal shows screen K of the golden file, row by row.
expect_screen() {
  local want got deadline=$((SECONDS + E2E_TIMEOUT))
  want=$(awk -v k="== $1" '$0 == k { on = 1; next } /^== / { on = 0 } on' "$golden")
  while got=$(e2e_screen); [ "$got" != "$want" ]; do
    if [ $SECONDS -ge $deadline ]; then
      e2e_fail "screen $1 differs from the headless run:"$'\n'"$(diff <(echo "$want") <(echo "$got"))"
      return 1
    fi
    sleep 0.05
  done
}

e2e_start loantab
e2e_wait_for "SELECT:  S P R or Q"
# The capitals rule inverts the case of typed letters: "s" gives the menu its "S".
e2e_send s
# Each prompt empties the keyboard before it is drawn: type a reply once its prompt shows.
answer() {
  e2e_wait_for "$1"
  e2e_type "$2"
  e2e_send Enter
}
answer "AMOUNT OF LOAN" 1000
answer "ANNUAL INTEREST RATE" 12
answer "TIME IN MONTHS" 12
answer "                                   >" "jul 1995"  # the date prompt at row 21, column 36
expect_screen 0
e2e_expect_style 2 2 "15 on 4"
e2e_expect_style 8 3 "15 on 1"
for row in $(seq 1 12); do
  e2e_send Down
  expect_screen "$row"
done
e2e_expect_style 14 5 "15 on 1"
e2e_expect_style 6 21 "15 on 4"
e2e_send N
e2e_wait_for "SELECT:  S P R or Q"
e2e_expect_text 10 38 "SCREEN"
e2e_send q
e2e_wait_for "ARRIVEDERCI"
e2e_expect_text 10 36 "ARRIVEDERCI"
e2e_wait_exit 10
e2e_expect_status 0
e2e_expect_terminal_restored
e2e_finish
