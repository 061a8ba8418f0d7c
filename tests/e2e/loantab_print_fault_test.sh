#!/usr/bin/env bash
# LOANTAB printing into a printer that stops reading part way: the printer fault screen, Enter
# to go on, and the rest of the printout from the step that failed. First a command
# (LPT1='|COMMAND') that ends and is started again, the rest ending as the headless run's
# printout ends; then a FIFO (LPT1=FIFO) whose reader leaves, where the broken pipe is a fault
# with the terminal as the program keeps it, not the end of the program, and a new reader takes
# the rest; and a FIFO whose reader leaves with the end of a short printout still unread in the
# pipe, where the end of the printout is the fault instead of "printing Complete".
source "$(dirname "$0")/lib.sh"
golden=$(dirname "$0")/../loantab/golden/printout_120.txt
dir=$E2E_DIR
want=$dir/want
iconv -f UTF-8 -t IBM437 "$golden" | sed 's/$/\r/' >"$want"
want_12=$dir/want_12
iconv -f UTF-8 -t IBM437 "$(dirname "$golden")/printout_12.txt" | sed 's/$/\r/' >"$want_12"

# print_to_the_end ON_FAULT: Enter at each new sheet and at the fault screen, in whatever order
# they come, until "printing Complete", then Q at the menu; ON_FAULT runs at each fault screen
# before its Enter. There must be one fault screen, and the program must end in order.
print_to_the_end() {
  local faults=0 deadline=$((SECONDS + 20)) screen
  while screen=$(e2e_capture); ! grep -qF "printing Complete" <<<"$screen"; do
    if grep -qF "TURN PRINTER ON THEN PRESS ENTER TO CONTINUE" <<<"$screen"; then
      faults=$((faults + 1))
      e2e_expect_text 12 20 "TURN PRINTER ON THEN PRESS ENTER TO CONTINUE"
      e2e_expect_text 14 30 "OR Q TO RETURN TO DOS"
      "$1"
      e2e_send Enter
      e2e_wait_gone "TURN PRINTER ON THEN PRESS ENTER TO CONTINUE"
    elif grep -qF "and press ENTER to continue" <<<"$screen"; then
      # The next sheet's prompt may follow at once, so the prompt need not be seen to go.
      e2e_send Enter
      sleep 0.3
    fi
    [ -f "$dir/status" ] && { e2e_fail "the program ended while printing"; break; }
    [ $SECONDS -lt $deadline ] || { e2e_fail "the printing did not end"; break; }
    sleep 0.05
  done
  e2e_check "fault screens" 1 "$faults"
  e2e_wait_for "SELECT:  S P R or Q" 8
  e2e_send q
  e2e_wait_exit 10
  e2e_expect_status 0
  e2e_expect_terminal_restored
}

# The first run takes 3000 bytes and ends, like a printer switched off; the second takes the rest.
command="if [ -e $dir/started ]; then cat >$dir/rest; else touch $dir/started; head -c 3000 >$dir/first; fi"
e2e_start -e "LPT1=|$command" loantab
e2e_loantab_print 120
print_to_the_end true
e2e_check "first part" "$(head -c 3000 "$want" | od -An -c)" "$(od -An -c "$dir/first")"
# The second run starts with the step that failed, at its own column on a fresh line; when the
# first run ended with bytes still unread in its pipe, it is first sent the printout from its first
# byte again. Which of the two happens depends on how far the program got before the first run
# ended, but the fault comes before the second page at the latest, so from there on the second run
# has the printout unchanged, and no line is longer than 80 characters.
LC_ALL=C awk -v RS='\r\n' '{ n++ } length($0) > 80 { bad++ } END { print n, bad + 0 }' \
  "$dir/rest" >"$dir/lines"
e2e_check "lines over 80 characters" 0 "$(cut -d' ' -f2 "$dir/lines")"
page2=$(($(LC_ALL=C grep -abo 'PAGE  1 ' "$want" | cut -d: -f1) + 10))
rest_size=$(($(stat -c %s "$want") - page2))
e2e_check "rest of the printout from the second page" "$(tail -c "$rest_size" "$want" | od -An -c)" \
  "$(tail -c "$rest_size" "$dir/rest" | od -An -c)"

# A FIFO: its first reader leaves after 300 bytes; at the fault screen a new one comes.
fifo=$dir/printer
mkfifo "$fifo"
head -c 300 "$fifo" >/dev/null &
new_reader() {
  e2e_check "alternate screen at the fault screen" 1 "$(e2e_tmux display -p -t e2e '#{alternate_on}')"
  cat "$fifo" >"$dir/fifo_rest" &
  sleep 0.2
}
e2e_start -e "LPT1=$fifo" loantab
e2e_loantab_print 120
print_to_the_end new_reader
wait
e2e_check "the end of the printout through the FIFO" "$(tail -c 400 "$want" | od -An -c)" \
  "$(tail -c 400 "$dir/fifo_rest" 2>/dev/null | od -An -c)"

# 12 months fit in the pipe, so every write succeeds; the first reader takes 300 bytes and
# leaves a second later with the rest unread. The new reader gets the rest, from the first byte
# the first one never read.
rm -f "$dir/fifo_rest"
{ head -c 300 >"$dir/fifo_first"; sleep 1; } <"$fifo" &
e2e_start -e "LPT1=$fifo" loantab
e2e_loantab_print 12
print_to_the_end new_reader
wait
e2e_check "the 12-month printout through the FIFO" "$(od -An -c "$want_12")" \
  "$(cat "$dir/fifo_first" "$dir/fifo_rest" 2>/dev/null | od -An -c)"
e2e_finish
