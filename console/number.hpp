// The number model: stored quantities are IEEE singles, expressions are evaluated in the x87
// 80-bit extended format and rounded to single once, where they are stored.
#pragma once

#include <limits>

namespace console {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the figures need the 80-bit extended format as long double (g++ on x86-64)");

/// The working precision of every expression.
using Ext = long double;

/// A stored quantity. Arithmetic on it yields Ext (through the conversion below); constructing or
/// assigning one from an Ext rounds once to the nearest single and raises 6 when the value lies
/// beyond the single range (or is not a number).
class Single {
 public:
  constexpr Single() = default;
  Single(Ext x);  // NOLINT(google-explicit-constructor): assignment is the one rounding
  operator Ext() const { return value_; }  // NOLINT(google-explicit-constructor)
  float value() const { return value_; }

 private:
  float value_ = 0.0f;
};

/// a / b in extended precision: 11 for a non-zero a over zero, 6 for 0 / 0 or a result beyond the
/// extended range.
Ext divide(Ext a, Ext b);
/// x ^ y in extended precision: 5 when there is no real result, 6 when it is too large.
Ext power(Ext x, Ext y);
/// The largest whole number not greater than x, as an extended value.
Ext floorExt(Ext x);
/// The nearest whole number, halves to even; 6 outside -32768..32767.
int toWhole(Ext x);

}  // namespace console
