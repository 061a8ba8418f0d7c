#!/usr/bin/env bash
# Keys as PC codes on the terminal types a user may have, a lone Esc at once, and the capitals
# rule.
source "$(dirname "$0")/lib.sh"

# tmux key name, then the PC codes the program must see.
keys=(
  "Up|0 72" "Home|0 71" "End|0 79" "NPage|0 81" "DC|0 83" "F1|0 59" "F10|0 68" "F12|0 134"
  "C-Left|0 115" "C-Right|0 116" "C-End|0 117" "M-a|0 30" "M-0|0 129" "BSpace|8" "Enter|13"
  "C-c|3" "C-z|26" "BTab|0 15" "Escape|27"
)
for term in tmux-256color xterm-256color xterm screen linux; do
  e2e_start -t "$term" e2e_probe
  e2e_wait_for "KEY:"
  n=0
  for entry in "${keys[@]}"; do
    n=$((n + 1))
    e2e_send "${entry%%|*}"
    e2e_wait_for "KEY $n: " || continue
    e2e_check "TERM=$term, ${entry%%|*}" "KEY $n: ${entry#*|}" "$(e2e_row 12 | sed 's/ *$//')"
  done
  # A key of the entry that is none of ours gives no key, nor another key's code: the key after
  # it is the next one counted.
  n=$((n + 1))
  e2e_send M-Home C-End
  e2e_wait_for "KEY $n: "
  e2e_check "TERM=$term, M-Home dropped" "KEY $n: 0 117" "$(e2e_row 12 | sed 's/ *$//')"
done

# Esc is delivered without the long wait for a sequence that might follow.
start=$(date +%s%N)
e2e_send Escape
e2e_wait_for "KEY $((n + 1)): 27"
elapsed=$((($(date +%s%N) - start) / 1000000))
e2e_check "Esc within 400 ms" "yes" "$([ $elapsed -lt 400 ] && echo yes || echo "no: $elapsed ms")"

# Keys sent together: each key after a sequence is read at once, whether it is another
# sequence, plain characters, a lone Esc or a character of two bytes. The last key's codes.
e2e_start e2e_probe
e2e_wait_for "KEY:"
n=0
for entry in "Down Down End|0 79" "NPage a b|98" "Up Escape|27" "F1 é|130" "Down Up|0 72" "Escape Escape|27"; do
  burst=(${entry%%|*})
  n=$((n + ${#burst[@]}))
  e2e_send "${burst[@]}"
  e2e_wait_for "KEY $n: " || continue
  e2e_check "keys sent together: ${burst[*]}" "KEY $n: ${entry#*|}" "$(e2e_row 12 | sed 's/ *$//')"
done

# An ESCDELAY that is no number of ms from 0 to 10000 leaves the short wait.
for setting in abc -5 99999999; do
  e2e_start -e "ESCDELAY=$setting" e2e_probe
  e2e_wait_for "KEY:"
  start=$(date +%s%N)
  e2e_send Escape
  e2e_wait_for "KEY 1: 27"
  elapsed=$((($(date +%s%N) - start) / 1000000))
  e2e_check "ESCDELAY=$setting: Esc within 400 ms" "yes" \
    "$([ $elapsed -lt 400 ] && echo yes || echo "no: $elapsed ms")"
done

# Without a UTF-8 locale the two bytes of é are no characters: each is dropped alone, and the
# b after them still arrives.
e2e_start -e LC_ALL=C e2e_probe
e2e_wait_for "KEY:"
e2e_type "aéb"
e2e_wait_for "KEY 2: 98"
e2e_expect_row 12 "KEY 2: 98"

e2e_start -e PROBE_CAPS=1 e2e_probe
e2e_wait_for "KEY:"
n=0
for entry in "a|65" "B|98" "1|49" "é|130"; do
  n=$((n + 1))
  e2e_type "${entry%%|*}"
  e2e_wait_for "KEY $n: ${entry#*|}"
done

e2e_finish
