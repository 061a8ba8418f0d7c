// Picture formatting: the first four bytes are a single (or, when they start with 0xFF, the rest
// of the input is also the text value), the rest is the picture. Properties: only 5 and 13 are
// raised, and exactly when the picture and the value call for them; the result is the literals
// around the field; a numeric field fills exactly its width unless it overflows with "%", is the
// text the plain string layout gives, and its digits read back within half a unit of the last
// place shown.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/decimal.hpp"
#include "console/errors.hpp"
#include "console/number_parse.hpp"
#include "console/picture.hpp"
#include "fuzz/picture_layout.hpp"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}
bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

int width(const console::NumericField& f) {
  return f.integerPositions + (f.point ? 1 + f.decimals : 0);
}

// The digits of a field without its separators; false when the grouping is wrong.
bool ungroup(std::string_view field, bool commas, std::string& plain) {
  const std::size_t end = std::min(field.find('.'), field.size());
  std::size_t sinceComma = 0;
  bool sawComma = false;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const char c = field[i];
    if (c == ',') {
      if (!commas || i > end || (sawComma && sinceComma != 3)) return false;
      sawComma = true;
      sinceComma = 0;
      continue;
    }
    if (i < end && c >= '0' && c <= '9') ++sinceComma;
    plain += c;
  }
  return !sawComma || sinceComma == 3;
}

void checkNumber(const console::PictureSpec& spec, std::string_view result, float x) {
  check(startsWith(result, spec.before) && endsWith(result, spec.after));
  check(result.size() >= spec.before.size() + spec.after.size());
  std::string_view field =
      result.substr(spec.before.size(), result.size() - spec.before.size() - spec.after.size());
  check(field == reference::numericField(spec.numeric, x));
  const bool overflow = !field.empty() && field[0] == '%';
  if (overflow) {
    field.remove_prefix(1);
  } else {
    check(static_cast<int>(field.size()) == width(spec.numeric));
  }
  const std::size_t signAt = field.find_first_not_of(' ');
  check(signAt != std::string_view::npos && (field[signAt] == '-') == (x < 0));
  if (field.find('E') != std::string_view::npos) {
    check(overflow);
    return;  // the exponent form is checked by the number text's own round trip
  }
  std::string plain;
  check(ungroup(field, spec.numeric.commas, plain));
  const double shown = console::parseNumber(plain);
  const console::DecimalExpansion e = console::decimalExpansion(x);
  const int lead = static_cast<int>(e.digits.size()) + e.exponent - 1;
  // Half a unit of the last place shown, plus what the 16-digit expansion may have moved.
  const double tolerance = 0.5 * std::pow(10.0, -spec.numeric.decimals) + std::pow(10.0, lead - 15);
  check(std::fabs(shown - static_cast<double>(x)) <= tolerance + std::fabs(x) * 1e-15);
}

// An independent reading of when a picture is refused: no "#" nor "&", or a first field of "#"
// wider than 24 (a "." right in front of its first "#" starts it).
bool expectsIllegalPicture(std::string_view p) {
  const std::size_t first = p.find_first_of("#&");
  if (first == std::string_view::npos) return true;
  if (p[first] == '&') return false;
  std::size_t i = first;
  int positions = 0;
  if (first > 0 && p[first - 1] == '.') {
    positions = 1;
  } else {
    for (; i < p.size() && (p[i] == '#' || p[i] == ','); ++i) ++positions;
    if (i < p.size() && p[i] == '.') ++positions, ++i;
  }
  for (; i < p.size() && p[i] == '#'; ++i) ++positions;
  return positions > 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  float x;
  std::memcpy(&x, data, sizeof x);
  const bool textValue = data[0] == 0xFF;
  const std::string_view picture(reinterpret_cast<const char*>(data) + 4, size - 4);
  if (!textValue && !std::isfinite(x)) return 0;
  const console::PictureValue value = textValue ? console::PictureValue(std::string(picture))
                                                : console::PictureValue(console::Single(x));

  bool parsed = false;
  console::PictureSpec spec;
  try {
    spec = console::parsePicture(picture);
    parsed = true;
    check(!expectsIllegalPicture(picture));
    const std::string result = console::formatPicture(picture, value);
    check(spec.textField == textValue);
    if (textValue) {
      check(result == spec.before + std::string(picture) + spec.after);
    } else {
      checkNumber(spec, result, x);
    }
  } catch (const console::ConsoleError& error) {
    if (error.code() == console::ErrorCode::typeMismatch) {
      check(parsed && spec.textField != textValue);
    } else {
      check(error.code() == console::ErrorCode::illegalFunctionCall && !parsed);
      check(expectsIllegalPicture(picture));
    }
  }
  return 0;
}
