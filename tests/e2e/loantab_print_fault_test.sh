#!/usr/bin/env bash
# LOANTAB printing into a command that stops reading part way (LPT1='|COMMAND'): the printer fault
# screen, Enter to go on (the command starts again and now reads everything), and the rest of
# the printout from the step that failed, ending as the headless run's printout ends.
source "$(dirname "$0")/lib.sh"
golden=$(dirname "$0")/../loantab/golden/printout_120.txt
dir=$E2E_DIR
# The first run takes 3000 bytes and ends, like a printer switched off; the second takes the rest.
command="if [ -e $dir/started ]; then cat >$dir/rest; else touch $dir/started; head -c 3000 >$dir/first; fi"

e2e_start -e "LPT1=|$command" loantab
e2e_loantab_print 120
# Enter at each new sheet and at the fault screen, in whatever order they come, until the end.
faults=0
deadline=$((SECONDS + 20))
while screen=$(e2e_capture); ! grep -qF "printing Complete" <<<"$screen"; do
  if grep -qF "TURN PRINTER ON THEN PRESS ENTER TO CONTINUE" <<<"$screen"; then
    faults=$((faults + 1))
    e2e_expect_text 12 20 "TURN PRINTER ON THEN PRESS ENTER TO CONTINUE"
    e2e_expect_text 14 30 "OR Q TO RETURN TO DOS"
    e2e_send Enter
    e2e_wait_gone "TURN PRINTER ON THEN PRESS ENTER TO CONTINUE"
  elif grep -qF "and press ENTER to continue" <<<"$screen"; then
    e2e_send Enter
    e2e_wait_gone "and press ENTER to continue"
  fi
  [ $SECONDS -lt $deadline ] || { e2e_fail "the printing did not end"; break; }
  sleep 0.05
done
e2e_check "fault screens" 1 "$faults"
e2e_wait_for "SELECT:  S P R or Q" 8
want=$E2E_DIR/want
iconv -f UTF-8 -t IBM437 "$golden" | sed 's/$/\r/' >"$want"
e2e_check "first part" "$(head -c 3000 "$want" | od -An -c)" "$(od -An -c "$dir/first")"
# The second run starts with the step that failed, at its own column on a fresh line; after that
# line it is the printout unchanged, and no line is longer than 80 characters.
LC_ALL=C awk -v RS='\r\n' '{ n++ } length($0) > 80 { bad++ } END { print n, bad + 0 }' \
  "$dir/rest" >"$dir/lines"
e2e_check "lines over 80 characters" 0 "$(cut -d' ' -f2 "$dir/lines")"
LC_ALL=C awk -v RS='\r\n' -v ORS='\r\n' 'seen { print; next } length($0) > 0 { seen = 1 }' \
  "$dir/rest" >"$dir/rest_after"
rest_size=$(stat -c %s "$dir/rest_after")
e2e_check "rest of the printout" "$(tail -c "$rest_size" "$want" | od -An -c)" \
  "$(od -An -c "$dir/rest_after")"
e2e_send q
e2e_wait_exit 10
e2e_expect_status 0
e2e_expect_terminal_restored
e2e_finish
