# End-to-end test helpers: run a built program in a private tmux server at 80 x 25, type at it,
# read its screen (text and colours) and check how it ends.
#
# A test is a bash script tests/e2e/NAME_test.sh. CMake registers every such file as the ctest
# test e2e_NAME (label e2e) and runs it with E2E_BIN_DIR set to the directory of the built
# programs. Exit status 0 passes, 77 skips (no tmux here), anything else fails.
#
#   #!/usr/bin/env bash
#   source "$(dirname "$0")/lib.sh"
#   e2e_start loantab                  # or: e2e_start -e LPT1=/tmp/out -t xterm loantab
#   e2e_wait_for "SELECT:"             # waits (5 s, or E2E_TIMEOUT) until the screen shows it
#   e2e_expect_text 18 31 "SELECT:  S P R or Q"   # row, column (1-based), exact text there
#   e2e_expect_style 18 31 "10 on 5"   # PC colours of a cell: "FG on BG", then " bold" " blink"
#   e2e_send s                         # tmux send-keys names: Enter Escape Down F1 C-c M-a ...
#   e2e_type "10000"                   # literal text
#   e2e_send Q
#   e2e_wait_exit                      # until the program ends; its status is in E2E_STATUS
#   e2e_expect_status 0
#   e2e_expect_terminal_restored       # stty settings as before, main screen, cursor shown
#   e2e_finish                         # prints the result; the test's exit status
#
# Rows and columns count from 1. e2e_row N prints row N padded to 80 columns; e2e_screen prints
# the whole screen with row numbers; e2e_signal SIG sends a signal to the program;
# e2e_cpu_ticks prints the program's user + system time in clock ticks (e2e_expect_idle checks
# that a waiting program uses no CPU); e2e_record_output starts
# logging the bytes the program writes, e2e_output prints them; e2e_answer PROMPT TEXT answers a
# prompt, e2e_loantab_print MONTHS takes LOANTAB from its menu to printing a schedule; e2e_stop
# ends the tmux server
# (a later e2e_start begins afresh). Checks never stop the script: each failure is recorded (with
# the screen at that moment) and reported by e2e_finish.
# Set E2E_KEEP=1 to keep the work directory (tmux config, stty records, program status).

set -u
export LC_ALL=C.UTF-8

E2E_BIN_DIR=${E2E_BIN_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/bin}
E2E_TIMEOUT=${E2E_TIMEOUT:-5}
E2E_STATUS=
E2E_FAILURES=0
E2E_NAME=$(basename "$0" .sh)

if ! command -v tmux >/dev/null 2>&1; then
  echo "$E2E_NAME: tmux not found, skipped"
  exit 77
fi

E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/lw-e2e.XXXXXX")
E2E_SOCKET="lw-e2e-$$-$RANDOM"
E2E_STARTS=0

e2e_tmux() { tmux -L "$E2E_SOCKET" -f "$E2E_DIR/tmux.conf" "$@"; }
# Ends the private tmux server and removes its socket, which tmux leaves behind when killed.
e2e_kill_server() {
  e2e_tmux kill-server >/dev/null 2>&1
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$E2E_SOCKET"
}

e2e_cleanup() {
  e2e_kill_server
  if [ "${E2E_KEEP:-0}" = 1 ]; then echo "$E2E_NAME: work directory kept: $E2E_DIR"; else rm -rf "$E2E_DIR"; fi
}
trap e2e_cleanup EXIT

# e2e_start [-e NAME=VALUE]... [-t TERM] PROGRAM [ARGS...]: starts PROGRAM (a name in E2E_BIN_DIR
# or a path) in a new 80 x 25 pane with no status line and no escape delay. TERM is tmux-256color
# unless -t (or E2E_TERM) names another.
e2e_start() {
  local term=${E2E_TERM:-tmux-256color} envs=()
  while [ $# -gt 0 ]; do
    case $1 in
      -e) envs+=("$2"); shift 2 ;;
      -t) term=$2; shift 2 ;;
      *) break ;;
    esac
  done
  local program=$1; shift
  e2e_stop
  # A fresh server socket for each start: the server just killed may still be going away.
  E2E_STARTS=$((E2E_STARTS + 1))
  E2E_SOCKET="lw-e2e-$$-$RANDOM-$E2E_STARTS"
  case $program in */*) ;; *) program=$E2E_BIN_DIR/$program ;; esac
  if [ ! -x "$program" ]; then
    echo "$E2E_NAME: $program is not built"
    exit 1
  fi
  printf '%s\n' 'set -g escape-time 0' 'set -g status off' "set -g default-terminal $term" \
    'set -g history-limit 0' >"$E2E_DIR/tmux.conf"
  # The runner records the tty settings before and after, the program's pid (the inner sh execs
  # the program) and its exit status, then keeps the pane open so the last screen can be read.
  cat >"$E2E_DIR/runner.sh" <<'EOF'
dir=$1; shift
stty -g >"$dir/stty.before"
sh -c 'echo $$ >"$0/pid"; exec "$@"' "$dir" "$@"
echo $? >"$dir/status.tmp"
stty -g >"$dir/stty.after"
mv "$dir/status.tmp" "$dir/status"
exec sleep 100000
EOF
  e2e_tmux new-session -d -x 80 -y 25 -s e2e \
    sh "$E2E_DIR/runner.sh" "$E2E_DIR" env "TERM=$term" "${envs[@]}" "$program" "$@"
  local waited=0
  until [ -s "$E2E_DIR/pid" ]; do
    sleep 0.05; waited=$((waited + 1))
    [ $waited -lt 100 ] || { echo "$E2E_NAME: $program did not start"; exit 1; }
  done
  E2E_PID=$(cat "$E2E_DIR/pid")
}

e2e_stop() {
  e2e_kill_server
  rm -f "$E2E_DIR/pid" "$E2E_DIR/status" "$E2E_DIR/output" "$E2E_DIR/stty.before" "$E2E_DIR/stty.after"
  E2E_STATUS=
}

e2e_record_output() { e2e_tmux pipe-pane -O -t e2e "cat >>'$E2E_DIR/output'"; }
e2e_output() { cat "$E2E_DIR/output" 2>/dev/null; }

e2e_send() { e2e_tmux send-keys -t e2e "$@"; }
e2e_type() { e2e_tmux send-keys -t e2e -l -- "$1"; }

# e2e_resize COLUMNS ROWS: changes the size of the program's terminal.
e2e_resize() { e2e_tmux resize-window -t e2e -x "$1" -y "$2"; }

# e2e_capture [-e]: the visible screen, one line per row.
e2e_capture() { e2e_tmux capture-pane -p -t e2e "$@"; }

e2e_row() {
  local line
  line=$(e2e_capture | sed -n "${1}p")
  printf '%-80s\n' "$line"
}

e2e_screen() { e2e_capture | awk '{ printf "%2d|%s\n", NR, $0 }'; }

# e2e_style ROW COLUMN: the colours of one cell as PC colour numbers, "FG on BG", followed by
# " bold" and " blink" when set; "default" stands for the terminal's own colour. tmux writes only
# the changes of colour, so the rows above are read for the colours that carry over, and trailing
# blanks are kept so that blank cells have theirs. Columns count characters, not UTF-8 bytes.
e2e_style() {
  e2e_capture -e -N | awk -v row="$1" -v want="$2" '
    function pc(ansi) { return (ansi % 2) * 4 + int(ansi / 2) % 2 * 2 + int(ansi / 4) % 2 + int(ansi / 8) * 8 }
    function sgr(text,   n, i, p) {
      n = split(text, p, ";")
      if (text == "") { n = 1; p[1] = 0 }
      for (i = 1; i <= n; i++) {
        v = p[i] + 0
        if (v == 0) { fg = "default"; bg = "default"; bold = 0; blink = 0 }
        else if (v == 1) bold = 1
        else if (v == 22) bold = 0
        else if (v == 5) blink = 1
        else if (v == 25) blink = 0
        else if (v >= 30 && v <= 37) fg = pc(v - 30)
        else if (v == 39) fg = "default"
        else if (v >= 40 && v <= 47) bg = pc(v - 40)
        else if (v == 49) bg = "default"
        else if (v >= 90 && v <= 97) fg = pc(v - 90 + 8)
        else if (v >= 100 && v <= 107) bg = pc(v - 100 + 8)
        else if ((v == 38 || v == 48) && p[i + 1] == 5) {
          c = p[i + 2] + 0; i += 2
          c = (c < 16) ? pc(c) : "x" c
          if (v == 38) fg = c; else bg = c
        }
      }
    }
    BEGIN { fg = "default"; bg = "default"; bold = 0; blink = 0 }
    NR < row {
      line = $0
      while ((start = index(line, "\033[")) > 0) {
        line = substr(line, start)
        end = index(line, "m")
        sgr(substr(line, 3, end - 3))
        line = substr(line, end + 1)
      }
      next
    }
    NR == row {
      col = 0
      line = $0
      while (length(line) > 0) {
        if (substr(line, 1, 2) == "\033[") {
          end = index(line, "m")
          sgr(substr(line, 3, end - 3))
          line = substr(line, end + 1)
          continue
        }
        # A UTF-8 continuation byte belongs to the column before.
        b = substr(line, 1, 1)
        if (b >= "\200" && b < "\300") { line = substr(line, 2); continue }
        col++
        if (col == want) {
          out = fg " on " bg
          if (bold) out = out " bold"
          if (blink) out = out " blink"
          print out
          exit
        }
        line = substr(line, 2)
      }
      print "default on default"
    }'
}

e2e_signal() { kill -s "$1" "$E2E_PID"; }

e2e_cpu_ticks() {
  local stat
  stat=$(cat "/proc/$E2E_PID/stat") || return 1
  stat=${stat##*) }
  # After the command name: state is field 1, utime field 12, stime field 13.
  echo "$stat" | awk '{ print $12 + $13 }'
}

# e2e_expect_idle [SECONDS]: the program uses under 1 % of a core over SECONDS (3) of waiting.
e2e_expect_idle() {
  local seconds=${1:-3} before after limit
  before=$(e2e_cpu_ticks)
  sleep "$seconds"
  after=$(e2e_cpu_ticks)
  limit=$(($(getconf CLK_TCK) * seconds / 100))
  e2e_check "CPU clock ticks over $seconds s of waiting (under $limit)" "yes" \
    "$([ $((after - before)) -lt "$limit" ] && echo yes || echo "$((after - before))")"
}

e2e_fail() {
  E2E_FAILURES=$((E2E_FAILURES + 1))
  echo "FAIL: $*"
  echo "screen:"
  e2e_screen 2>/dev/null
}

e2e_check() {
  # e2e_check DESCRIPTION WANT GOT
  if [ "$2" != "$3" ]; then
    e2e_fail "$1"$'\n'"  want: [$2]"$'\n'"  got:  [$3]"
  fi
}

# e2e_deadline SECONDS: the clock in milliseconds SECONDS from now; e2e_passed DEADLINE: whether
# it has come. Bash's SECONDS counts whole seconds from an unknown fraction, so a wait of 1 on it
# could end almost at once.
e2e_deadline() { echo $(($(e2e_clock_ms) + $1 * 1000)); }
e2e_passed() { [ "$(e2e_clock_ms)" -ge "$1" ]; }
e2e_clock_ms() {
  local now=${EPOCHREALTIME/[.,]/}
  echo $((now / 1000))
}

# e2e_wait_for TEXT [SECONDS]: waits until TEXT is somewhere on the screen.
e2e_wait_for() {
  local deadline
  deadline=$(e2e_deadline "${2:-$E2E_TIMEOUT}")
  while ! e2e_capture | grep -qF -- "$1"; do
    if e2e_passed "$deadline"; then
      e2e_fail "the screen never showed [$1]"
      return 1
    fi
    sleep 0.05
  done
}

# e2e_wait_gone TEXT [SECONDS]: waits until TEXT is no longer on the screen.
e2e_wait_gone() {
  local deadline
  deadline=$(e2e_deadline "${2:-$E2E_TIMEOUT}")
  while e2e_capture | grep -qF -- "$1"; do
    if e2e_passed "$deadline"; then
      e2e_fail "the screen still shows [$1]"
      return 1
    fi
    sleep 0.05
  done
}

e2e_text_at() {
  local row
  row=$(e2e_row "$1")
  printf '%s' "${row:$(($2 - 1)):$3}"
}

# e2e_expect_text ROW COLUMN TEXT: the screen shows TEXT starting at ROW, COLUMN.
e2e_expect_text() {
  e2e_check "text at row $1, column $2" "$3" "$(e2e_text_at "$1" "$2" "${#3}")"
}

# e2e_expect_row ROW TEXT: the whole row is TEXT followed by blanks.
e2e_expect_row() {
  e2e_check "row $1" "$(printf '%-80s' "$2")" "$(e2e_row "$1")"
}

e2e_expect_style() {
  e2e_check "colours at row $1, column $2" "$3" "$(e2e_style "$1" "$2")"
}

# e2e_wait_exit [SECONDS]: waits until the program ends and sets E2E_STATUS to its exit status.
e2e_wait_exit() {
  local deadline
  deadline=$(e2e_deadline "${1:-$E2E_TIMEOUT}")
  until [ -f "$E2E_DIR/status" ]; do
    if e2e_passed "$deadline"; then
      E2E_STATUS=
      e2e_fail "the program did not end"
      return 1
    fi
    sleep 0.05
  done
  E2E_STATUS=$(cat "$E2E_DIR/status")
}

e2e_expect_status() { e2e_check "exit status" "$1" "$E2E_STATUS"; }

# e2e_expect_terminal_restored: after the program ended, the tty settings are those from before
# it started, the main screen is back, the cursor is shown and the keypad is in normal mode.
e2e_expect_terminal_restored() {
  e2e_check "stty settings" "$(cat "$E2E_DIR/stty.before")" "$(cat "$E2E_DIR/stty.after" 2>/dev/null)"
  e2e_check "alternate screen, cursor, keypad modes" "0 1 0 0" \
    "$(e2e_tmux display -p -t e2e '#{alternate_on} #{cursor_flag} #{keypad_cursor_flag} #{keypad_flag}')"
}

# e2e_answer PROMPT TEXT: waits until PROMPT shows, types TEXT and Enter.
e2e_answer() {
  e2e_wait_for "$1"
  e2e_type "$2"
  e2e_send Enter
}

# e2e_loantab_print MONTHS: at LOANTAB's menu, P and the terms 1000, 12 %, MONTHS, JUL 1995, up
# to the printer-ready prompt, which is answered.
e2e_loantab_print() {
  e2e_wait_for "SELECT:  S P R or Q"
  e2e_send p  # the capitals rule makes it "P"
  e2e_answer "AMOUNT OF LOAN" 1000
  e2e_answer "ANNUAL INTEREST RATE" 12
  e2e_answer "TIME IN MONTHS" "$1"
  e2e_answer "                                   >" "jul 1995"
  e2e_wait_for "Turn on printer and press any key"
  e2e_send x
}

# e2e_print_until_fault_or_end [AT_SHEET]: Enter at each new sheet until the printer fault screen
# or "printing Complete"; sets outcome to fault, complete or neither (30 s passed). AT_SHEET, if
# given, runs at each new-sheet prompt first. A printer that takes the pages at once may bring one
# sheet's prompt after another before a look at the screen: an Enter too many is typed ahead for
# the next prompt, which takes Enter anyway.
e2e_print_until_fault_or_end() {
  local screen deadline=$((SECONDS + 30))
  outcome=neither
  while [ $SECONDS -lt $deadline ]; do
    screen=$(e2e_capture)
    if grep -qF "TURN PRINTER ON THEN PRESS ENTER TO CONTINUE" <<<"$screen"; then outcome=fault; return; fi
    if grep -qF "printing Complete" <<<"$screen"; then outcome=complete; return; fi
    if grep -qF "and press ENTER to continue" <<<"$screen"; then
      [ $# -gt 0 ] && "$@"
      e2e_send Enter
      sleep 0.3
    fi
    sleep 0.05
  done
}

# e2e_need_poppler: skips the test where poppler's PDF tools are missing.
e2e_need_poppler() {
  local tool
  for tool in pdfinfo pdftotext pdffonts pdftoppm; do
    command -v "$tool" >/dev/null || { echo "$E2E_NAME: skipped: no $tool (poppler-utils)"; exit 77; }
  done
}

# e2e_pdf_plain: a text without trailing blanks, without its blank lines at the start and the
# end, and without the blanks that all its lines begin with.
e2e_pdf_plain() {
  sed 's/[[:space:]]*$//' | sed '/./,$!d' | tac | sed '/./,$!d' | tac |
    awk '{ line[NR] = $0; if ($0 != "") { match($0, /^ */); if (min == "" || RLENGTH < min) min = RLENGTH } }
         END { for (i = 1; i <= NR; i++) print substr(line[i], min + 1) }'
}

# e2e_check_pdf_sheets NAME PDF PRINTOUT: PDF has a page per sheet of PRINTOUT (UTF-8 text, a
# sheet ending with its page footer), each page's text is its sheet's, read at the characters'
# pitch (the first word of the first page is its 80-column double rule), and its fonts are
# embedded subsets of DejaVu Sans Mono.
e2e_check_pdf_sheets() {
  local name=$1 pdf=$2 sheets=$E2E_DIR/sheet
  rm -f "$sheets".*
  awk -v to="$sheets" '{ print > (to "." n + 1) } /^ +PAGE +[0-9]+ *$/ { close(to "." n + 1); n++ }' "$3"
  local count pitch page
  count=$(ls "$sheets".* | wc -l)
  e2e_check "$name: pages" "$count" "$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')"
  pitch=$(pdftotext -bbox -f 1 -l 1 "$pdf" - | awk -F'"' '/<word/ { print ($6 - $2) / 80; exit }')
  for page in $(seq "$count"); do
    pdftotext -fixed "$pitch" -f "$page" -l "$page" "$pdf" - | tr -d '\f' | e2e_pdf_plain >"$sheets.got"
    e2e_pdf_plain <"$sheets.$page" >"$sheets.want"
    cmp -s "$sheets.want" "$sheets.got" ||
      e2e_fail "$name, page $page is not its sheet: $(diff "$sheets.want" "$sheets.got" | head -5)"
  done
  pdffonts "$pdf" | awk 'NR > 2 && !($1 ~ /^[A-Z][A-Z][A-Z][A-Z][A-Z][A-Z]\+DejaVuSansMono$/ && $(NF-4) == "yes" && $(NF-3) == "yes") { bad = 1 }
                          END { exit bad }' || e2e_fail "$name: fonts $(pdffonts "$pdf")"
}

e2e_finish() {
  if [ $E2E_FAILURES -eq 0 ]; then
    echo "$E2E_NAME: passed"
    exit 0
  fi
  echo "$E2E_NAME: $E2E_FAILURES failed checks"
  exit 1
}
