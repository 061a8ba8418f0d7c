// Numbers as decimal digits: a value's exact expansion, the plain number text, and the rounding
// and the exponent form shared by the number text and the pictures. A digit string holds
// significant digits only, most significant first.
#pragma once

#include <string>
#include <string_view>

#include "console/number.hpp"

namespace console {

/// Sign, digits and exponent of a value: magnitude = digits x 10^exponent. Zero is "0", 0.
struct DecimalExpansion {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};
/// The exact decimal value of x rounded half up to 16 significant digits, trailing zeros dropped.
DecimalExpansion decimalExpansion(double x);

/// The plain number form: a blank or "-", then the digits (7 significant at most), no blank behind.
std::string numberText(Single x);

namespace detail {
/// numberText through the decimal expansion, for any value. numberText writes a whole number
/// below 10^7 in size straight from its integer, which gives the same text.
std::string expandedNumberText(Single x);
}  // namespace detail

}  // namespace console

namespace console::detail {

/// The first `keep` digits of `digits`, rounded half up on the first dropped digit with the carry
/// through nines; a carry out of the first digit makes the result one digit longer ("999", 2 gives
/// "100"). With keep 0 the result is "1" or empty.
std::string roundHalfUp(std::string_view digits, std::size_t keep);

/// Rounds an expansion half up to at most `digits` significant digits, trailing zeros dropped.
void roundToDigits(DecimalExpansion& e, std::size_t digits);

/// The exponent form of digits x 10^exponent without a sign: "1.5E-07", "1E+07".
std::string exponentForm(std::string_view digits, int exponent);

}  // namespace console::detail
