// The decimal expansion found the slow and obvious way, as the reference for the fuzzer and the
// benchmark: glibc prints the exact binary value to any precision, and no double has more than
// 767 significant decimal digits, so printing 767 digits after the first gives the exact value
// (zeros padded), which is then rounded as the library rounds.
#pragma once

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "console/decimal.hpp"

namespace reference {

/// The expansion of a finite x.
inline console::DecimalExpansion printedExpansion(double x) {
  console::DecimalExpansion e;
  if (x == 0) {
    e.digits = "0";
    return e;
  }
  e.negative = x < 0;
  constexpr int kFraction = 767;
  std::array<char, kFraction + 16> text{};
  std::snprintf(text.data(), text.size(), "%.*e", kFraction, std::fabs(x));
  e.digits.assign(1, text[0]);
  e.digits.append(text.data() + 2, kFraction);
  e.exponent = std::atoi(text.data() + 2 + kFraction + 1) - kFraction;  // the power after the 'e'
  console::detail::roundToDigits(e, 16);
  return e;
}

}  // namespace reference
