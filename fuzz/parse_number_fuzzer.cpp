// Reading typed text: any bytes give a finite number, blanks inside a decimal number and a type
// character behind it change nothing, a plain decimal text of up to 18 digits reads as the
// correctly rounded double, and the plain number form of a single reads back within half a unit
// of its 7th digit.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/decimal.hpp"
#include "console/number.hpp"
#include "console/number_parse.hpp"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A sign, at most 18 digits with at most one point, an exponent of at most 4 digits: the texts
// that strtod reads the same way.
bool isPlainDecimal(std::string_view s) {
  std::size_t i = 0;
  int digits = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool point = false;
  for (; i < s.size() && (isDigit(s[i]) || (s[i] == '.' && !point)); ++i) {
    if (s[i] == '.')
      point = true;
    else
      ++digits;
  }
  if (digits == 0 || digits > 18) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    int exponentDigits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i) ++exponentDigits;
    if (exponentDigits == 0 || exponentDigits > 4) return false;
  }
  return i == s.size();
}

void checkText(std::string_view text) {
  const double value = console::parseNumber(text);
  check(std::isfinite(value));
  check(value != 0 || !std::signbit(value));
  // Whatever ended the number, a type character behind the text ends it at the same place.
  for (const char suffix : {'!', '#', '%', '&'}) {
    check(same(console::parseNumber(std::string(text) + suffix), value));
  }
  if (text.find('&') == std::string_view::npos) {
    std::string spread;
    for (const char c : text) {
      spread += c;
      spread += " \t\r\n"[static_cast<unsigned char>(c) % 4];
    }
    check(same(console::parseNumber(spread), value));
  }
  if (isPlainDecimal(text)) {
    const double expected = std::strtod(std::string(text).c_str(), nullptr);
    if (std::isfinite(expected) && expected != 0) check(same(value, expected));
  }
}

void checkRoundTrip(float f) {
  if (!std::isfinite(f)) return;
  const std::string text = console::numberText(console::Single(f));
  check(text.size() <= 13);
  check(text[0] == (f < 0 ? '-' : ' '));
  const double back = console::parseNumber(text);
  if (f == 0) {
    check(back == 0);
    return;
  }
  const console::DecimalExpansion e = console::decimalExpansion(f);
  const int lead = static_cast<int>(e.digits.size()) + e.exponent - 1;
  const double halfUnit = 0.5 * std::pow(10.0, lead - 6);
  // The slack covers the rounding of the text to a double.
  check(std::fabs(back - static_cast<double>(f)) <= halfUnit + std::fabs(f) * 1e-15);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  checkText(text);
  if (size >= sizeof(float)) {
    float f;
    std::memcpy(&f, data, sizeof f);
    checkRoundTrip(f);
  }
  return 0;
}
