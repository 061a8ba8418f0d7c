#!/usr/bin/env bash
# What-if schedules from the command line: the options that change nothing leave every form byte
# for byte as it is, the exact arithmetic ends at 0.00, and each bad value is refused naming its
# option with status 2.
source "$(dirname "$0")/lib.sh"

bin=$E2E_BIN_DIR
loan=(125000 9 360 'JAN 2001')

for format in print csv json; do
  "$bin/loantab" --format $format "${loan[@]}" </dev/null >"$E2E_DIR/plain.$format"
  for options in "--extra 0" "--arith legacy" "--extra 0@1-360 --lump 0@JAN\ 2001"; do
    eval "\"\$bin/loantab\" --format $format $options \"\${loan[@]}\"" </dev/null >"$E2E_DIR/same"
    cmp -s "$E2E_DIR/same" "$E2E_DIR/plain.$format" ||
      e2e_fail "$format with $options differs from the schedule without it"
  done
done
"$bin/loantab" --arith exact --extra 0 "${loan[@]}" </dev/null >"$E2E_DIR/exact_zero"
"$bin/loantab" --arith exact "${loan[@]}" </dev/null >"$E2E_DIR/exact"
cmp -s "$E2E_DIR/exact_zero" "$E2E_DIR/exact" || e2e_fail "exact with --extra 0 differs"

# The legacy residue and the exact ledger's end, as the printout shows them.
e2e_check "legacy residue" "  360  DEC 2030  \$       7.49   \$     998.29   \$         0.20  \$          0.00" \
  "$(grep '^  360 ' "$E2E_DIR/plain.print")"
e2e_check "exact end" "  360  DEC 2030  \$       7.46   \$     995.12   \$         0.00  \$          0.00" \
  "$(grep '^  360 ' "$E2E_DIR/exact")"
e2e_check "exact total" "                     TOTAL INTEREST PAID  =    \$    237,077.60" \
  "$(grep 'TOTAL INTEREST PAID' "$E2E_DIR/exact")"
e2e_check "print keeps 80 columns" "" \
  "$("$bin/loantab" --encoding cp437 --extra 200 --lump '5000@JUL 2003' "${loan[@]}" </dev/null |
    tr -d '\r' | awk 'length > 80')"

refused() { "$bin/loantab" "$@" 1000 12 12 'JUL 1995' 2>&1 >/dev/null </dev/null; echo "status $?"; }
while IFS='|' read -r options message; do
  eval "set -- $options"
  e2e_check "refused $options" "loantab: $message
status 2" "$(refused "$@")"
done <<'CASES'
--extra -5|option --extra '-5': the amount cannot be negative
--extra ten|option --extra takes AMOUNT, AMOUNT@FROM or AMOUNT@FROM-TO, not 'ten'
--extra 1e9|option --extra takes AMOUNT, AMOUNT@FROM or AMOUNT@FROM-TO, not '1e9'
--extra 999999999999999999999999999999999999999|option --extra '999999999999999999999999999999999999999': the amount is beyond the single range
--extra 5@0-3|option --extra '5@0-3': FROM and TO must lie within the payments 1 to 12
--extra 5@3-13|option --extra '5@3-13': FROM and TO must lie within the payments 1 to 12
--extra 5@9-3|option --extra '5@9-3': FROM must not come after TO
--extra 5@x|option --extra takes AMOUNT, AMOUNT@FROM or AMOUNT@FROM-TO, not '5@x'
--lump '5@JUN 1995'|option --lump '5@JUN 1995': it falls before the first payment, JUL 1995
--lump '5@JUL 1996'|option --lump '5@JUL 1996': it falls after the last payment, JUN 1996
--lump 5|option --lump takes AMOUNT@MON YEAR (as 5000@JAN 2003), not '5'
--lump -5@JUL\ 1995|option --lump '-5@JUL 1995': the amount cannot be negative
--arith exact --extra 0.005|option --extra '0.005': exact cents take an amount in whole cents
CASES
e2e_check "exact months" "loantab: MONTHS '12.5': exact cents take whole months
status 2" "$("$bin/loantab" --arith exact 1000 12 12.5 'JUL 1995' 2>&1 >/dev/null </dev/null; echo "status $?")"
e2e_check "compare" "                                LEGACY               EXACT          DIFFERENCE
FINAL PAYMENT                  1005.78             1002.58               -3.20
RESIDUE                           0.20                0.00               -0.20
TOTAL INTEREST               237080.17           237077.60               -2.57
MONTHS                             360                 360                   0
First to differ by a cent: payment 1 (JAN 2001), its due.
Largest difference: -3.37 in the balance of payment 359 (NOV 2030)." \
  "$("$bin/loantab" --compare "${loan[@]}" </dev/null)"
e2e_check "compare refuses what exact cents refuse" "loantab: MONTHS '12.5': exact cents take whole months" \
  "$("$bin/loantab" --compare 1000 12 12.5 'JUL 1995' 2>&1 </dev/null)"

e2e_check "quikpmt exact" "853.79 245.48" \
  "$("$bin/quikpmt" --arith exact 10000 12 4.5 </dev/null | tr '\n' ' ' | sed 's/ $//')"
e2e_check "quikpmt exact months" "quikpmt: MONTHS '12.5': exact cents take whole months from 1 to 600
status 2" "$("$bin/quikpmt" --arith exact 1000 12.5 12 2>&1 </dev/null; echo "status $?")"
e2e_finish
