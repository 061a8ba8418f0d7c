// PREPAYR: the share of a loan's total interest rebated by the rule of 78's when it is paid off
// early, from the number of payments in the contract and the month of the payoff.
#pragma once

#include "console/console.hpp"
#include "console/number.hpp"

namespace prepayr {

/// What the screen shows in place of the percent, for each problem.
inline constexpr const char* kNoPaymentsMessage = "NUMBER OF PAYMENTS MUST BE AT LEAST 1";
inline constexpr const char* kTooLargeMessage = "ENTRIES TOO LARGE TO COMPUTE";

/// Why a rebate has no percent.
enum class Problem {
  none,
  noPayments,  // fewer than one whole payment: the contract sum is 0
  tooLarge,    // a count the month counter cannot reach, or an entry beyond the single range
};

struct Rebate {
  console::Single percent;  // rounded to hundredths
  Problem problem = Problem::none;
};

/// The month counters stop growing by 1 at this value, so no count may reach it.
inline constexpr console::Ext kCountLimit = 16777216;

/// 1 + 2 + ... up to n, one stored addition at a time; n must stay below kCountLimit.
console::Single sumOfMonths(console::Single n);

/// The rebate percent for the typed payments and payoff month: rebate sum over contract sum. Raises
/// 6 when an entry or the remaining count lies beyond the single range.
Rebate computeRebate(double payments, double payoffMonth);
/// The same, with an arithmetic fault as Problem::tooLarge.
Rebate rebateFor(double payments, double payoffMonth);

/// The program: title and box, entries, the percent or a message, run again.
void run(console::Console& console);

}  // namespace prepayr
