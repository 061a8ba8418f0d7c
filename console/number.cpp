// The number model's arithmetic: the one rounding to single, the checked division and power, the
// floor and the whole-number conversion. Every operand and result here is a long double.
#include "console/number.hpp"

#include <cmath>

#include "console/errors.hpp"

namespace console {

// The long double to float conversion rounds once, to nearest with ties to even; a detour through
// double would round twice.
Single::Single(Ext x) : value_(static_cast<float>(x)) {
  if (!std::isfinite(value_)) raise(ErrorCode::overflow);
}

Ext divide(Ext a, Ext b) {
  if (b == 0 && a != 0 && !std::isnan(a)) raise(ErrorCode::divisionByZero);
  const Ext q = a / b;
  if (!std::isfinite(q)) raise(ErrorCode::overflow);  // 0 / 0, or beyond the extended range
  return q;
}

Ext power(Ext x, Ext y) {
  if (x == 0 && y < 0) raise(ErrorCode::illegalFunctionCall);
  const Ext r = std::pow(x, y);
  if (std::isnan(r)) raise(ErrorCode::illegalFunctionCall);  // a negative base, a broken exponent
  if (std::isinf(r)) raise(ErrorCode::overflow);
  return r;
}

Ext floorExt(Ext x) { return std::floor(x); }

int toWhole(Ext x) {
  // nearbyint rounds in the current mode, which the programs never change: halves go to even.
  const Ext r = std::nearbyint(x);
  if (!(r >= -32768 && r <= 32767)) raise(ErrorCode::overflow);
  return static_cast<int>(r);
}

}  // namespace console
