// Typed text to a number. The reading never fails: whatever the text, a finite double comes back.
//
// How unusual texts read:
// - A type character after the number ("!", "#", "%", "&") ends it and never changes the value,
//   whatever its range or fraction: "1.5%" reads as 1.5 and "1E10&" as 1E10.
// - A magnitude beyond the double range ("1E400", a very long "&H" number) gives the largest
//   double with the number's sign; one too small gives 0. A zero is always +0, "-0" included.
// - "&H" and "&O" numbers are unsigned magnitudes of any length, rounded to the nearest double.
#include "console/number_parse.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/decimal.hpp"

namespace console {

namespace {

constexpr std::size_t kSignificantDigits = 18;
// Decimal exponents are clamped here while they are read; the double range is far inside.
constexpr long long kExponentLimit = 1'000'000;

// Beyond the double range the number stays the largest finite one.
double finite(double x) {
  if (std::isinf(x)) return std::copysign(DBL_MAX, x);
  return x == 0 ? 0.0 : x;
}

int radixDigit(char c, int base) {
  int d = base;
  if (c >= '0' && c <= '9') d = c - '0';
  if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  return d < base ? d : -1;
}

// The digits after "&": "&H" hexadecimal, "&O" or nothing octal. The first 64 bits are kept
// exactly; any non-zero bit beyond them is folded into the lowest one, so the single rounding of
// the 64 bits to a double still gives the nearest double.
double parseRadix(std::string_view text) {
  int base = 8;
  int bits = 3;
  if (!text.empty() && (text.front() == 'H' || text.front() == 'h')) {
    base = 16;
    bits = 4;
    text.remove_prefix(1);
  } else if (!text.empty() && (text.front() == 'O' || text.front() == 'o')) {
    text.remove_prefix(1);
  }
  std::uint64_t kept = 0;
  int shift = 0;
  bool sticky = false;
  for (const char c : text) {
    const int d = radixDigit(c, base);
    if (d < 0) break;
    if ((kept >> (64 - bits)) == 0) {
      kept = (kept << bits) | static_cast<std::uint64_t>(d);
    } else {
      sticky = sticky || d != 0;
      shift = std::min(shift + bits, 4096);  // far beyond the double range already
    }
  }
  if (sticky) kept |= 1;
  return finite(std::ldexp(static_cast<double>(kept), shift));
}

bool ignoredInside(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the text as a decimal number; blanks, tabs, CR and LF are skipped wherever they stand.
class DecimalReader {
 public:
  explicit DecimalReader(std::string_view text) : text_(text) {}

  double read() {
    const bool negative = readSign();
    readMantissa();
    const long long exponent = readExponent();
    if (digits_.empty()) return 0.0;
    const long long scale = std::clamp(places_ + exponent, -kExponentLimit, kExponentLimit);
    // A normalised text without a point does not depend on the locale; strtod rounds correctly.
    const std::string normal = digits_ + "e" + std::to_string(scale);
    const double magnitude = std::strtod(normal.c_str(), nullptr);
    return finite(negative ? -magnitude : magnitude);
  }

  // The digits counted and their places, with no rounding; trailing zeros move into the exponent.
  DecimalExpansion readExact() {
    DecimalExpansion e;
    e.negative = readSign();
    readMantissa();
    const long long exponent = readExponent();
    const std::size_t last = digits_.find_last_not_of('0');
    if (digits_.empty() || last == std::string::npos) {
      e = {false, "0", 0};
      return e;
    }
    const auto zeros = static_cast<long long>(digits_.size() - last - 1);
    e.digits = digits_.substr(0, last + 1);
    e.exponent = static_cast<int>(
        std::clamp(places_ + zeros + exponent, -2 * kExponentLimit, 2 * kExponentLimit));
    return e;
  }

 private:
  char peek() {
    while (pos_ < text_.size() && ignoredInside(text_[pos_])) ++pos_;
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }
  bool take(char c) {
    if (peek() != c) return false;
    ++pos_;
    return true;
  }
  // An optional "+" or "-"; true for "-".
  bool readSign() {
    if (take('-')) return true;
    take('+');
    return false;
  }

  // Digits with at most one point; a second point ends the number. Leading zeros only move the
  // point; digits past the 18th significant one keep their places before the point.
  void readMantissa() {
    bool point = false;
    for (char c = peek(); isDigit(c) || (c == '.' && !point); c = peek()) {
      ++pos_;
      if (c == '.') {
        point = true;
      } else if (digits_.empty() && c == '0') {
        places_ -= point ? 1 : 0;
      } else if (digits_.size() < kSignificantDigits) {
        digits_ += c;
        places_ -= point ? 1 : 0;
      } else {
        places_ += point ? 0 : 1;
      }
    }
  }

  // "E" or "D" in either case, an optional sign and digits; no digits mean an exponent of 0.
  long long readExponent() {
    const char letter = peek();
    if (letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') return 0;
    ++pos_;
    const bool negative = readSign();
    long long value = 0;
    for (char c = peek(); isDigit(c); c = peek()) {
      ++pos_;
      value = std::min(value * 10 + (c - '0'), kExponentLimit);
    }
    return negative ? -value : value;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string digits_;    // the significant digits counted, without leading zeros
  long long places_ = 0;  // the power of ten of the last digit counted
};

}  // namespace

namespace {

std::string_view withoutLeadingBlanks(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() &&
         (text[start] == ' ' || text[start] == '\t' || text[start] == '\n')) {
    ++start;
  }
  return text.substr(start);
}

}  // namespace

double parseNumber(std::string_view text) {
  text = withoutLeadingBlanks(text);
  if (!text.empty() && text.front() == '&') return parseRadix(text.substr(1));
  return DecimalReader(text).read();
}

DecimalExpansion parseExactNumber(std::string_view text) {
  text = withoutLeadingBlanks(text);
  if (!text.empty() && text.front() == '&') return decimalExpansion(parseRadix(text.substr(1)));
  return DecimalReader(text).readExact();
}

}  // namespace console
