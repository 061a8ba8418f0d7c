#!/usr/bin/env bash
# loantab --format pdf: a page per printed sheet, each page's text the sheet's text, the font
# embedded, the paper by --paper and by the system's setting, the chart as a last page that is
# drawn; and the refusals. The pages are read back with poppler's tools (poppler-utils).
source "$(dirname "$0")/lib.sh"
bin=$E2E_BIN_DIR
e2e_need_poppler
unset PAPERSIZE
# The system's paper size file, a scratch copy: libpaper 1 reads the file PAPERCONF names,
# libpaper 2 the papersize in XDG_CONFIG_HOME.
export PAPERCONF=$E2E_DIR/papersize XDG_CONFIG_HOME=$E2E_DIR
echo a4 >"$PAPERCONF"

check_schedule() {
  local months=$1 paper=$2
  "$bin/loantab" 10000 9 "$months" 'JUL 1995' </dev/null >"$E2E_DIR/schedule.txt"
  "$bin/loantab" --format pdf --paper "$paper" 10000 9 "$months" 'JUL 1995' </dev/null \
    >"$E2E_DIR/schedule.pdf"
  e2e_check_pdf_sheets "$months months" "$E2E_DIR/schedule.pdf" "$E2E_DIR/schedule.txt"
}
check_schedule 12 letter
check_schedule 60 a4
check_schedule 600 letter

page_size() { pdfinfo "$1" | awk '/^Page size:/ { print $3 "x" $5 }'; }
pdf_of() { "$bin/loantab" --format pdf "$@" 10000 9 12 'JUL 1995' </dev/null >"$E2E_DIR/size.pdf"; page_size "$E2E_DIR/size.pdf"; }
e2e_check "--paper a4" "595.276x841.89" "$(pdf_of --paper a4)"
e2e_check "--paper letter" "612x792" "$(pdf_of --paper letter)"
e2e_check "the paper size file" "595.276x841.89" "$(pdf_of)"
echo letter >"$PAPERCONF"
e2e_check "the paper size file says letter" "612x792" "$(pdf_of)"
e2e_check "PAPERSIZE" "595.276x841.89" "$(PAPERSIZE=a4 pdf_of)"
e2e_check "--paper over PAPERSIZE" "612x792" "$(PAPERSIZE=a4 pdf_of --paper letter)"

pdf=$E2E_DIR/schedule.pdf
"$bin/loantab" --format pdf 10000 9 60 'JUL 1995' </dev/null >"$pdf"
e2e_check "title" "Title:           Loan schedule: \$10,000 at 9.00% for 60 months" \
  "$(pdfinfo "$pdf" | grep '^Title:')"
e2e_check "subject" "Subject:         Amortization schedule of a loan of \$10,000 at 9.00% a year, 60 monthly payments of \$207.58 from JUL 1995" \
  "$(pdfinfo "$pdf" | grep '^Subject:')"

# The chart: one page more, with the terms, years and dollars on it, and ink on a good part of it.
"$bin/loantab" --format pdf --chart --paper a4 10000 9 60 'JUL 1995' </dev/null >"$pdf"
e2e_check "chart: pages" 3 "$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')"
chart=$(pdftotext -f 3 -l 3 "$pdf" -)
for want in "Loan of \$10,000 at 9.00% for 60 months" "JUL 1995" 1995 2000 "\$10,000" "\$0" interest principal; do
  grep -qF -- "$want" <<<"$chart" || e2e_fail "chart: no '$want' in: $chart"
done
pdftoppm -gray -r 30 -f 3 -l 3 "$pdf" "$E2E_DIR/chart"
ink=$(tail -c +16 "$E2E_DIR"/chart*.pgm | od -An -v -tu1 | awk '{ for (i = 1; i <= NF; i++) { n++; if ($i < 160) d++ } } END { printf "%d", 1000 * d / n }')
[ "$ink" -ge 20 ] || e2e_fail "chart: only $ink per mille of the page is drawn"

# Refusals: status 2 and the reason, no PDF on standard output.
refused() {
  local out
  out=$("$bin/loantab" "$@" 10000 9 60 'JUL 1995' 2>&1 >"$E2E_DIR/refused.out" </dev/null; echo "status $?")
  [ -s "$E2E_DIR/refused.out" ] && e2e_fail "$*: wrote to standard output"
  echo "$out"
}
e2e_check "unknown paper" "loantab: option --paper takes a4 or letter, not 'b5'
Try 'loantab --help' for more information.
status 2" "$(refused --format pdf --paper b5)"
e2e_check "paper without pdf" "loantab: option --paper goes only with --format pdf
Try 'loantab --help' for more information.
status 2" "$(refused --paper a4)"
e2e_check "chart without pdf" "loantab: option --chart goes only with --format pdf
Try 'loantab --help' for more information.
status 2" "$(refused --format csv --chart)"
e2e_check "full output" "loantab: cannot write to standard output: No space left on device
status 1" "$("$bin/loantab" --format pdf 10000 9 60 'JUL 1995' 2>&1 >/dev/full </dev/null; echo "status $?")"

# On a terminal the PDF is refused: its bytes would upset the terminal.
e2e_start /bin/sh -c "'$bin/loantab' --format pdf 10000 9 60 'JUL 1995'; echo status \$?"
e2e_wait_for "status 2"
e2e_wait_for "a PDF is not for the terminal: send it to a file or a pipe"
e2e_finish
