// The number model: rounding to single, the checked arithmetic, numeric text.
#include "console/number.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/errors.hpp"

namespace console {

Single::Single(Ext x) : value_(static_cast<float>(x)) {
  if (!std::isfinite(value_)) raise(ErrorCode::overflow);
}

Ext divide(Ext a, Ext b) {
  if (b == 0) raise(a == 0 ? ErrorCode::overflow : ErrorCode::divisionByZero);
  Ext q = a / b;
  if (!std::isfinite(q)) raise(ErrorCode::overflow);
  return q;
}

Ext power(Ext x, Ext y) {
  Ext r = powl(x, y);
  if (std::isnan(r)) raise(ErrorCode::illegalFunctionCall);
  if (!std::isfinite(r)) raise(ErrorCode::overflow);
  return r;
}

Ext floorExt(Ext x) { return floorl(x); }

int toWhole(Ext x) {
  Ext r = nearbyintl(x);
  if (!(r >= -32768 && r <= 32767)) raise(ErrorCode::overflow);
  return static_cast<int>(r);
}

double parseNumber(std::string_view text) {
  std::string s(text);
  return std::strtod(s.c_str(), nullptr);
}

DecimalExpansion decimalExpansion(double x) {
  DecimalExpansion e;
  if (x == 0) {
    e.digits = "0";
    return e;
  }
  e.negative = x < 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15e", std::fabs(x));
  std::string m(buf, 17);
  e.digits = m.substr(0, 1) + m.substr(2);
  e.exponent = std::atoi(buf + 18) - 15;
  while (e.digits.size() > 1 && e.digits.back() == '0') {
    e.digits.pop_back();
    ++e.exponent;
  }
  return e;
}

std::string numberText(Single x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(x.value()));
  std::string s = buf;
  return (x.value() < 0 ? "" : " ") + s;
}

}  // namespace console
