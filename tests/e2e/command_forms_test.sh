#!/usr/bin/env bash
# The programs with their figures as arguments, with no terminal: the printout to a file, a pipe
# and as the printer's bytes, a refused figure, batches with a bad line, without a header and of
# an endless line, the calculators; and, in tmux, the batch's progress line on a terminal's stderr.
source "$(dirname "$0")/lib.sh"

golden=$(dirname "$0")/../loantab/golden/printout_12.txt
bin=$E2E_BIN_DIR

"$bin/loantab" 1000 12 12 'JUL 1995' </dev/null >"$E2E_DIR/file.txt"
cmp -s "$E2E_DIR/file.txt" "$golden" || e2e_fail "loantab to a file is not the printout in UTF-8"
"$bin/loantab" 1000 12 12 'JUL 1995' </dev/null | cat >"$E2E_DIR/pipe.txt"
cmp -s "$E2E_DIR/pipe.txt" "$golden" || e2e_fail "loantab to a pipe is not the printout in UTF-8"
"$bin/loantab" --encoding cp437 1000 12 12 'JUL 1995' </dev/null | iconv -f CP437 -t UTF-8 | tr -d '\r' \
  >"$E2E_DIR/cp437.txt"
cmp -s "$E2E_DIR/cp437.txt" "$golden" || e2e_fail "loantab --encoding cp437 is not the printer's bytes"

e2e_check "refused rate" "loantab: RATE '60': MAXIMUM ALLOWED APR IS 50
status 2" "$("$bin/loantab" 1000 60 12 'JUL 1995' 2>&1 </dev/null; echo "status $?")"
e2e_check "csv row" "1,JUL,1995,88.85,10.00,78.85,921.15,977.34,10.00" \
  "$("$bin/loantab" --format csv 1000 12 12 'JUL 1995' </dev/null | sed -n 2p)"

printf 'amount,rate,months,first\n1000,12,2,JUL 1995\n1000,12\n500,6,1,JAN 2000\n' >"$E2E_DIR/loans.csv"
e2e_check "batch" "line,number,month,year,payment,interest,principal,balance,due,interest_to_date
2,1,JUL,1995,507.51,10.00,497.51,502.49,507.51,10.00
2,2,AUG,1995,507.51,5.02,502.49,0.00,0.00,15.02
4,1,JAN,2000,502.50,2.50,500.00,0.00,0.00,2.50
loantab: line 3: 2 fields, column 3 (months) is missing
status 1" "$("$bin/loantab" --batch - --jobs 2 <"$E2E_DIR/loans.csv" 2>&1; echo "status $?")"
e2e_check "batch without a header" "loantab: line 1: not a header line: it must name the columns amount, rate, months and first (missing: amount, rate, months and first)
status 2" "$(sed 1d "$E2E_DIR/loans.csv" | "$bin/loantab" --batch - 2>&1; echo "status $?")"
e2e_check "batch of an endless line" "loantab: line 1: a NUL byte in the line
status 2" "$(timeout 10 "$bin/loantab" --batch /dev/zero 2>&1; echo "status $?")"

e2e_check "quikpmt" "853.78 245.36" "$("$bin/quikpmt" 10000 12 4.5 </dev/null | tr '\n' ' ' | sed 's/ $//')"
e2e_check "aprseek" '{"rate":7.42}' "$("$bin/aprseek" --format json 5000 100 60 </dev/null)"
e2e_check "aprseek --actuarial" "11.82
disclosed 12.25 is not accurate: more than 1/8 of a point off
status 1" "$("$bin/aprseek" --actuarial --disclosed 12.25 --advanced 1978-02-10 --first 1978-04-01 \
  6000 200 36 </dev/null 2>&1; echo "status $?")"
e2e_check "prepayr" "57.69" "$("$bin/prepayr" 12 3 </dev/null)"

# A batch long enough to be seen going (some 3 million rows, a second or more): its progress on the
# terminal, cleared at the end.
awk 'BEGIN { print "amount,rate,months,first"
             for (i = 1; i <= 5000; i++) printf "%d,7.5,600,JUL 1995\n", 100000 + i }' >"$E2E_DIR/big.csv"
e2e_start /bin/sh -c "'$bin/loantab' --batch '$E2E_DIR/big.csv' >/dev/null; echo done \$?"
e2e_wait_for "% read, " 10
e2e_wait_for "done 0" 60
e2e_check "progress line cleared" "" "$(e2e_capture | grep -c '% read' | sed 's/^0$//')"
e2e_finish
