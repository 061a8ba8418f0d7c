// A numeric field laid out the plain way, with a string for every part, as the reference the
// picture fuzzer holds the formatter to: the digits of |x| x 10^decimals rounded on the
// expansion, split at the point, grouped, then blanks or the overflow forms around them.
#pragma once

#include <string>
#include <string_view>

#include "console/decimal.hpp"
#include "console/picture.hpp"

namespace reference {

inline std::string scaledDigits(const console::DecimalExpansion& e, int decimals) {
  if (e.digits == "0") return "0";
  const long shift = static_cast<long>(e.exponent) + decimals;
  if (shift >= 0) return e.digits + std::string(static_cast<std::size_t>(shift), '0');
  const long keep = static_cast<long>(e.digits.size()) + shift;
  const std::string rounded =
      keep < 0 ? "" : console::detail::roundHalfUp(e.digits, static_cast<std::size_t>(keep));
  return rounded.empty() ? "0" : rounded;
}

inline std::string grouped(std::string_view digits) {
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

/// The text of a numeric field for x.
inline std::string numericField(const console::NumericField& field, float x) {
  console::DecimalExpansion e = console::decimalExpansion(x);
  const std::string scaled = scaledDigits(e, field.decimals);
  const auto places = static_cast<std::size_t>(field.decimals);
  const std::string padded =
      scaled.size() < places ? std::string(places - scaled.size(), '0') + scaled : scaled;
  std::string integer = padded.substr(0, padded.size() - places);
  const std::string fraction = padded.substr(padded.size() - places);
  if (integer == "0") integer.clear();
  const std::string digits = field.commas ? grouped(integer) : integer;
  const std::string sign = e.negative ? "-" : "";
  const std::string tail = field.point ? "." + fraction : "";
  const int excess = static_cast<int>(digits.size() + sign.size()) - field.integerPositions;
  if (excess > 4) {
    console::detail::roundToDigits(e, 7);
    return "%" + sign + console::detail::exponentForm(e.digits, e.exponent);
  }
  if (excess > 0) return "%" + sign + digits + tail;
  int fill = -excess;
  std::string lead = digits;
  if (integer.empty() && fill > 0) {
    lead = "0";
    --fill;
  }
  return std::string(static_cast<std::size_t>(fill), ' ') + sign + lead + tail;
}

}  // namespace reference
