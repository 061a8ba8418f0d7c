#include "calculators/aprseek/actuarial.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numeric>

namespace aprseek::actuarial {

namespace {

// The value of the payments at rate i and its derivative in i.
struct Value {
  long double value = 0;
  long double slope = 0;
};

Value valueAt(const Terms& terms, long double i) {
  const long double oddFactor = 1 + terms.firstPeriod.fraction * i;
  long double discount =
      1 / (oddFactor * std::pow(1 + i, static_cast<long double>(terms.firstPeriod.whole)));
  const long double perWhole = 1 / (1 + i);
  const long double oddSlope = terms.firstPeriod.fraction / oddFactor;
  Value total;
  long double periods = static_cast<long double>(terms.firstPeriod.whole);
  for (const long long payment : terms.payments) {
    const long double term = static_cast<long double>(payment) * discount;
    total.value += term;
    total.slope -= term * (oddSlope + periods * perWhole);
    discount *= perWhole;
    periods += 1;
  }
  return total;
}

}  // namespace

long double presentValue(const Terms& terms, long double i) { return valueAt(terms, i).value; }

// The value falls steadily as the rate rises, from the payments' sum at 0 towards 0, so there is
// one root when the sum reaches the amount. Newton's method from within a bracket around it; a
// step that would leave the bracket is replaced by halving it.
Solution annualRate(const Terms& terms) {
  const long long sum = std::accumulate(terms.payments.begin(), terms.payments.end(), 0LL);
  if (sum < terms.amount) return {Answer::belowZero};
  if (sum == terms.amount) return {Answer::rate, 0};
  const auto amount = static_cast<long double>(terms.amount);
  const long double perYear = periodsPerYear(terms.period);
  const long double ceiling = kHighestRate / 100 / perYear;
  long double low = 0;
  long double high = std::min(1.0L, ceiling);
  while (presentValue(terms, high) > amount) {
    if (high >= ceiling) return {Answer::aboveHighest};
    low = high;
    high = std::min(2 * high, ceiling);
  }
  long double i = (low + high) / 2;
  for (int step = 0; step < 400; ++step) {
    const Value at = valueAt(terms, i);
    const long double excess = at.value - amount;
    if (excess == 0) break;
    (excess > 0 ? low : high) = i;
    long double next = i - excess / at.slope;
    if (!(next > low && next < high)) next = (low + high) / 2;
    const bool settled = std::fabs(next - i) <= 8 * LDBL_EPSILON * i;
    i = next;
    if (settled || high - low <= 8 * LDBL_EPSILON * high) break;
  }
  return {Answer::rate, i * perYear * 100};
}

bool isAccurate(long double disclosed, long double rate) {
  return std::fabs(disclosed - rate) <= kTolerance;
}

}  // namespace aprseek::actuarial
