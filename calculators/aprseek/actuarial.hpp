// The annual percentage rate of a closed-end loan by the actuarial method of the US
// truth-in-lending rules: one advance repaid by payments one unit period apart, the first of them
// after a first period that may be odd, the first and the last payment possibly of other amounts.
//
// With i the rate per unit period, the rate is the root of the general equation
//
//   A = sum over j = 1 .. n of  P(j) / ((1 + f i) (1 + i)^(t + j - 1))
//
// where A is the amount advanced, P(j) the j-th payment, and t whole unit periods plus f of one
// (0 <= f <= 1) run from the advance to the first payment. t and f are counted back from the first
// payment (see dates.hpp): whole unit periods back as far as they reach, the days left over a
// fraction of a unit period, a month counted as 30 days for the fraction. The annual percentage
// rate is i times the unit periods in a year.
#pragma once

#include <vector>

#include "calculators/aprseek/dates.hpp"

namespace aprseek::actuarial {

/// A loan's terms, the money in cents.
struct Terms {
  long long amount = 0;             // the amount financed, advanced at once
  std::vector<long long> payments;  // in order, one unit period apart
  PeriodSpan firstPeriod{1, 0};     // from the advance to the first payment
  Period period = Period::month;
};

/// The right-hand side of the general equation at a rate of i per unit period, in cents.
long double presentValue(const Terms& terms, long double i);

/// The highest rate looked for, in points: above it no rate is given.
inline constexpr long double kHighestRate = 1000000;

/// What the terms come to: a rate, or none because the payments add up to less than the amount or
/// because the rate would be above kHighestRate.
enum class Answer { rate, belowZero, aboveHighest };
struct Solution {
  Answer answer = Answer::rate;
  long double rate = 0;  ///< in points (9.69 for 9.69 %), within far better than 0.0001 of a point
};

/// The annual percentage rate of the terms. They must hold at least one payment, every amount
/// above 0, and a first period longer than none.
Solution annualRate(const Terms& terms);

/// The tolerance for a disclosed rate, in points. The rules give 1/4 of a point to an irregular
/// transaction (several advances, irregular periods or amounts), but an odd first period and an
/// odd first or last payment leave a transaction regular: every loan here has 1/8.
inline constexpr long double kTolerance = 0.125L;

/// True when a disclosed rate lies within the tolerance of the rate.
bool isAccurate(long double disclosed, long double rate);

}  // namespace aprseek::actuarial
