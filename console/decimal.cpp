// The exact decimal expansion of a value and the plain number form built from it.
#include "console/decimal.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "console/errors.hpp"
#include "console/number.hpp"

namespace console {

namespace {

constexpr std::size_t kExpansionDigits = 16;
constexpr std::size_t kNumberTextDigits = 7;

// Moves trailing zeros of the digits into the exponent; "0" stays as it is.
void dropTrailingZeros(DecimalExpansion& e) {
  while (e.digits.size() > 1 && e.digits.back() == '0') {
    e.digits.pop_back();
    ++e.exponent;
  }
}

}  // namespace

namespace detail {

std::string roundHalfUp(std::string_view digits, std::size_t keep) {
  std::string kept(digits.substr(0, keep));
  if (keep >= digits.size() || digits[keep] < '5') return kept;
  std::size_t i = kept.size();
  while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
  if (i == 0) return "1" + kept;
  ++kept[i - 1];
  return kept;
}

std::string exponentForm(std::string_view digits, int exponent) {
  std::string text(1, digits.front());
  if (digits.size() > 1) {
    text += '.';
    text += digits.substr(1);
  }
  const int shown = exponent + static_cast<int>(digits.size()) - 1;
  std::string power = std::to_string(std::abs(shown));
  if (power.size() < 2) power.insert(0, "0");
  return text + (shown < 0 ? "E-" : "E+") + power;
}

void roundToDigits(DecimalExpansion& e, std::size_t digits) {
  if (e.digits.size() <= digits) return;
  // A carry makes the kept digits one longer; the place of the last one stays.
  e.exponent += static_cast<int>(e.digits.size() - digits);
  e.digits = roundHalfUp(e.digits, digits);
  dropTrailingZeros(e);
}

}  // namespace detail

DecimalExpansion decimalExpansion(double x) {
  if (!std::isfinite(x)) raise(ErrorCode::overflow);
  DecimalExpansion e;
  if (x == 0) {
    e.digits = "0";
    return e;
  }
  e.negative = x < 0;
  // glibc prints the exact binary value to any precision, and no double has more than 767
  // significant decimal digits, so these digits are the exact value, zeros padded.
  constexpr int kFraction = 767;
  std::array<char, kFraction + 16> text{};
  std::snprintf(text.data(), text.size(), "%.*e", kFraction, std::fabs(x));
  e.digits.assign(1, text[0]);
  e.digits.append(text.data() + 2, kFraction);
  e.exponent = std::atoi(text.data() + 2 + kFraction + 1) - kFraction;  // the power after the 'e'
  detail::roundToDigits(e, kExpansionDigits);
  return e;
}

std::string numberText(Single x) {
  DecimalExpansion e = decimalExpansion(x.value());
  std::string text(1, e.negative ? '-' : ' ');
  if (e.digits == "0") return text + "0";
  detail::roundToDigits(e, kNumberTextDigits);
  const int n = static_cast<int>(e.digits.size());
  const int p = n + e.exponent;  // digits before the point
  if (std::abs(e.exponent) > static_cast<int>(kNumberTextDigits) ||
      p > static_cast<int>(kNumberTextDigits)) {
    return text + detail::exponentForm(e.digits, e.exponent);
  }
  if (p >= n) return text + e.digits + std::string(static_cast<std::size_t>(e.exponent), '0');
  if (p > 0) return text + e.digits.substr(0, p) + "." + e.digits.substr(p);
  return text + "." + std::string(static_cast<std::size_t>(-p), '0') + e.digits;
}

}  // namespace console
