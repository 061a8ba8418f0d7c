#!/usr/bin/env bash
# LOANTAB's front door on the real terminal: the title box and the menu in their colours, keys
# the menu does not take, the farewell, the end by a stop signal at the menu, and no CPU used
# while the menu waits. The capitals rule inverts the case of typed letters, so a user who types
# a capital S gives the program a small s, and a plain q gives it Q.
source "$(dirname "$0")/lib.sh"

blanks() { printf '%*s' "$1" ''; }
rule=$(printf '═%.0s' $(seq 62))
empty="        ║$(blanks 62)║"

expect_menu() {
  e2e_expect_row 1 ""
  e2e_expect_row 2 "        ╔${rule}╗"
  e2e_expect_row 3 "$empty"
  e2e_expect_row 4 "        ║$(blanks 20)L E D G E R W R I G H T$(blanks 19)║"
  e2e_expect_row 5 "$empty"
  e2e_expect_row 6 "$empty"
  e2e_expect_row 7 "        ║$(blanks 19)Loan and Mortgage Program$(blanks 18)║"
  e2e_expect_row 8 "$empty"
  e2e_expect_row 9 "        ╚${rule}╝"
  e2e_expect_row 10 "$(blanks 37)SCREEN"
  e2e_expect_row 12 "$(blanks 37)PRINTER"
  e2e_expect_row 14 "$(blanks 37)READ"
  e2e_expect_row 16 "$(blanks 37)QUIT"
  e2e_expect_row 18 "$(blanks 30)SELECT:  S P R or Q"
}

e2e_start loantab
e2e_wait_for "SELECT:  S P R or Q"
expect_menu
e2e_expect_style 2 9 "10 on 5"
e2e_expect_style 4 29 "10 on 5"
for row in 10 12 14 16; do
  e2e_expect_style $row 38 "15 on 5"
  e2e_expect_style $row 39 "11 on 5"
done
e2e_expect_style 18 31 "10 on 5"

# Keys the menu does not take change nothing.
e2e_send S Down F1 Escape Enter 5
sleep 0.5
expect_menu

e2e_expect_idle

e2e_send q
e2e_wait_for "ARRIVEDERCI"
e2e_expect_row 10 "$(blanks 35)ARRIVEDERCI"
e2e_wait_exit 5
e2e_expect_status 0
e2e_expect_terminal_restored

for entry in TERM:143 HUP:129; do
  e2e_start loantab
  e2e_wait_for "SELECT:  S P R or Q"
  e2e_signal "${entry%%:*}"
  e2e_wait_exit
  e2e_check "status after SIG${entry%%:*} at the menu" "${entry#*:}" "$E2E_STATUS"
  e2e_expect_terminal_restored
done

e2e_finish
