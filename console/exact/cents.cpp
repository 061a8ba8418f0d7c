// Cents as big integers, their decimal texts, and the level payment from the exact power.
#include "console/exact/cents.hpp"

#include <string>

#include "console/rate.hpp"

namespace console::exact {

Cents roundHalfUp(const Cents& n, const Cents& d) {
  // floor((2n + d) / 2d); the integer division truncates towards zero.
  const Cents top = 2 * n + d;
  const Cents bottom = 2 * d;
  Cents quotient = top / bottom;
  if (top < 0 && quotient * bottom != top) --quotient;
  return quotient;
}

Cents powerOfTen(int n) { return boost::multiprecision::pow(Cents(10), static_cast<unsigned>(n)); }

DecimalExpansion centsExpansion(const Cents& cents) {
  DecimalExpansion e;
  if (cents == 0) {
    e.digits = "0";
    return e;
  }
  e.negative = cents < 0;
  std::string digits = (e.negative ? Cents(-cents) : cents).str();
  e.exponent = -2;
  while (digits.back() == '0') {
    digits.pop_back();
    ++e.exponent;
  }
  e.digits = digits;
  return e;
}

Cents centsOf(const DecimalExpansion& value) {
  Cents cents(value.digits);
  const int shift = value.exponent + 2;
  cents = shift >= 0 ? cents * powerOfTen(shift) : cents / powerOfTen(-shift);
  return value.negative ? Cents(-cents) : cents;
}

Cents shownCents(float value) {
  // Half up on the first dropped digit of the expansion, as the pictures round.
  const DecimalExpansion e = decimalExpansion(value);
  const int shift = e.exponent + 2;
  Cents cents;
  if (shift >= 0) {
    cents = Cents(e.digits) * powerOfTen(shift);
  } else if (const int keep = static_cast<int>(e.digits.size()) + shift; keep >= 0) {
    const auto kept = static_cast<std::size_t>(keep);
    cents = kept == 0 ? Cents(0) : Cents(e.digits.substr(0, kept));
    if (e.digits[kept] >= '5') ++cents;
  }
  return e.negative ? Cents(-cents) : cents;
}

Rate monthlyRate(const DecimalExpansion& annualPercent) {
  // digits x 10^exponent percent a year.
  Rate rate{Cents(annualPercent.digits), kPercentMonthsPerYear};
  if (annualPercent.exponent >= 0) {
    rate.numerator *= powerOfTen(annualPercent.exponent);
  } else {
    rate.denominator *= powerOfTen(-annualPercent.exponent);
  }
  if (annualPercent.negative) rate.numerator = -rate.numerator;
  return rate;
}

std::optional<Cents> levelPayment(const Cents& amount, const Rate& rate, std::size_t months) {
  const Cents& p = rate.numerator;
  const Cents& q = rate.denominator;
  if (months == 0 || q + p <= 0) return std::nullopt;
  if (p == 0) return roundHalfUp(amount, Cents(months));
  // With t = (q + p) / q: A (p / q) t^n / (t^n - 1) = A p (q + p)^n / (q ((q + p)^n - q^n)).
  const auto n = static_cast<unsigned>(months);
  const Cents grown = boost::multiprecision::pow(Cents(q + p), n);
  const Cents base = boost::multiprecision::pow(q, n);
  return roundHalfUp(amount * p * grown, q * (grown - base));
}

}  // namespace console::exact
