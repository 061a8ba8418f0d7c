// Whole cents of any size, for the exact arithmetic: amounts are counted in cents, rates are
// fractions of big integers, and every rounding to cents is half up on an exact quotient.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <cstddef>
#include <optional>

#include "console/decimal.hpp"

namespace console::exact {

using Cents = boost::multiprecision::cpp_int;

/// n / d rounded half up (towards plus infinity on a tie), for d above 0.
Cents roundHalfUp(const Cents& n, const Cents& d);

/// An amount of cents as an exact decimal: "123456", -2 for 1234.56.
console::DecimalExpansion centsExpansion(const Cents& cents);

/// The cents of an exact decimal that holds whole cents.
Cents centsOf(const console::DecimalExpansion& value);

/// The cents a stored single shows: rounded half up on its decimal expansion, as pictures round.
Cents shownCents(float value);

/// 10 to the power n, n at least 0.
Cents powerOfTen(int n);

/// A monthly rate as a fraction: numerator / denominator, the denominator above 0.
struct Rate {
  Cents numerator;
  Cents denominator;
};

/// The annual percentage over 1200, exactly.
Rate monthlyRate(const DecimalExpansion& annualPercent);

/// The level payment of amount cents over months payments: A r / (1 - (1 + r)^-n) from the exact
/// power, rounded half up to cents; A / n for a rate of 0. Nothing when 1 + r is not above 0.
std::optional<Cents> levelPayment(const Cents& amount, const Rate& rate, std::size_t months);

}  // namespace console::exact
