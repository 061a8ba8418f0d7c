#!/usr/bin/env bash
# The terminal host's screen: PC colours on 16- and 8-colour terminals, blink, box glyphs, the
# cursor's place and shape, and a terminal smaller than 80 x 25.
source "$(dirname "$0")/lib.sh"

# The cursor shapes (DECSCUSR numbers) the program asked for, in order.
cursor_shapes() { e2e_output | grep -ao $'\e\[[0-9] q' | sed $'s/\e\\[//; s/ q//' | xargs; }

e2e_start e2e_probe
e2e_wait_for "KEY:"
e2e_expect_row 1 "E2E PROBE"
e2e_expect_style 1 1 "15 on 1"
for column in 1 2 5 7 9 12 13 16; do
  e2e_expect_style 3 $column "$((column - 1)) on 0"
done
e2e_expect_style 4 2 "15 on 1"
e2e_expect_style 4 5 "15 on 4"
e2e_expect_style 5 1 "14 on 0 blink"
e2e_expect_text 6 1 "╔═╗║╚╝≡»"
e2e_check "cursor at row 10, column 6, shown" "5 9 1" \
  "$(e2e_tmux display -p -t e2e '#{cursor_x} #{cursor_y} #{cursor_flag}')"

# Insert mode asks for a block, then the underline again; hiding the cursor hides it.
e2e_record_output
e2e_send IC
e2e_wait_for "KEY 1: 0 82"
e2e_send IC
e2e_wait_for "KEY 2: 0 82"
e2e_check "block, then underline cursor" "1 3" "$(cursor_shapes)"
e2e_send C
e2e_wait_for "KEY 3: 67"
e2e_check "cursor hidden" "0" "$(e2e_tmux display -p -t e2e '#{cursor_flag}')"
e2e_send C
e2e_send Q
e2e_wait_exit
e2e_expect_status 0
# Shown again, the cursor gets its shape again; at the end the terminal's own shape is back.
e2e_check "cursor shapes to the end" "1 3 3 0" "$(cursor_shapes)"
e2e_expect_terminal_restored

# Eight colours: bright foregrounds are the base colour in bold.
e2e_start -t xterm e2e_probe
e2e_wait_for "KEY:"
e2e_expect_style 3 2 "1 on 0"
e2e_expect_style 3 13 "4 on 0 bold"
e2e_expect_style 1 1 "7 on 1 bold"
e2e_expect_text 6 1 "╔═╗║╚╝≡»"

# Too small: a notice until the terminal is 80 x 25 again; a larger one shows the screen at the
# top left.
e2e_resize 70 20
e2e_wait_for "This program needs a terminal of 80 columns and 24 rows; this one is"
e2e_expect_row 2 "70 x 20. Make the window larger. Press Ctrl+C to end."
e2e_resize 100 30
e2e_wait_for "E2E PROBE"
e2e_expect_row 1 "E2E PROBE"
e2e_expect_text 6 1 "╔═╗║╚╝≡»"
e2e_check "nothing right of column 80" "" "$(e2e_capture | cut -c81- | tr -d ' \n')"

# Without a UTF-8 locale the box glyphs come from the terminal's line-drawing set (shift out,
# the VT100 letters, shift in) and the others are their nearest ASCII characters. A resize makes
# the program draw everything again.
e2e_start -e LC_ALL=C e2e_probe
e2e_wait_for "KEY:"
e2e_record_output
e2e_resize 80 26
e2e_resize 80 25
e2e_wait_for "KEY:"
sleep 0.3
e2e_check "line drawing without UTF-8" "yes" \
  "$(e2e_output | grep -aq $'\x0e' && e2e_output | grep -aq 'lqkxmj.*=>' && echo yes)"

e2e_finish
