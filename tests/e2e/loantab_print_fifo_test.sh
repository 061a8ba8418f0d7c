#!/usr/bin/env bash
# LOANTAB printing into a FIFO whose reader leaves part way (LPT1=FIFO): a broken pipe is a
# printer fault, not the end of the program. The fault screen shows with the terminal as the
# program keeps it; once a reader is back, Enter sends the failed step again and the printout
# runs to its end.
source "$(dirname "$0")/lib.sh"
golden=$(dirname "$0")/../loantab/golden/printout_120.txt
fifo=$E2E_DIR/printer
mkfifo "$fifo"
head -c 300 "$fifo" >/dev/null &

answer() {
  e2e_wait_for "$1"
  e2e_type "$2"
  e2e_send Enter
}

e2e_start -e "LPT1=$fifo" loantab
e2e_wait_for "SELECT:  S P R or Q"
e2e_send p
answer "AMOUNT OF LOAN" 1000
answer "ANNUAL INTEREST RATE" 12
answer "TIME IN MONTHS" 120
answer "                                   >" "jul 1995"
e2e_wait_for "Turn on printer and press any key"
e2e_send x
faults=0
deadline=$((SECONDS + 20))
while screen=$(e2e_capture); ! grep -qF "printing Complete" <<<"$screen"; do
  if grep -qF "TURN PRINTER ON THEN PRESS ENTER TO CONTINUE" <<<"$screen"; then
    faults=$((faults + 1))
    e2e_check "alternate screen while the fault screen shows" 1 \
      "$(e2e_tmux display -p -t e2e '#{alternate_on}')"
    [ $faults -eq 1 ] && cat "$fifo" >"$E2E_DIR/rest" &
    sleep 0.2
    e2e_send Enter
    e2e_wait_gone "TURN PRINTER ON THEN PRESS ENTER TO CONTINUE"
  elif grep -qF "and press ENTER to continue" <<<"$screen"; then
    e2e_send Enter
    e2e_wait_gone "and press ENTER to continue"
  fi
  [ -f "$E2E_DIR/status" ] && { e2e_fail "the program ended while printing"; break; }
  [ $SECONDS -lt $deadline ] || { e2e_fail "the printing did not end"; break; }
  sleep 0.05
done
e2e_check "fault screens" 1 "$faults"
e2e_wait_for "SELECT:  S P R or Q" 8
e2e_send q
e2e_wait_exit 10
e2e_expect_status 0
e2e_expect_terminal_restored
wait
want=$E2E_DIR/want
iconv -f UTF-8 -t IBM437 "$golden" | sed 's/$/\r/' >"$want"
e2e_check "the end of the printout" "$(tail -c 400 "$want" | od -An -c)" \
  "$(tail -c 400 "$E2E_DIR/rest" | od -An -c)"
e2e_finish
