// Picture formatting: the picture is parsed once into a PictureSpec, and the value is then
// rounded on its exact decimal expansion and laid out by the field.
//
// What this formatter does with pictures that could be read more than one way:
// - Only "#", ",", "." and "&" form fields; every other character, "!", "\", "_", "$$", "**",
//   "+", "-" and "^^^^" included, is a literal.
// - A number more than 4 positions too wide for its field is written as "%" followed by its
//   exponent form with 7 significant digits at most, as the plain number form has it: "%1E+30",
//   "%-1.234568E+20".
#include "console/picture.hpp"

#include "console/decimal.hpp"
#include "console/errors.hpp"

namespace console {

namespace {

constexpr int kMaxFieldWidth = 24;
constexpr int kMaxOverflowExcess = 4;
constexpr std::size_t kExponentFormDigits = 7;

bool startsField(std::string_view rest) {
  if (rest.empty()) return false;
  return rest[0] == '#' || rest[0] == '&' || (rest[0] == '.' && rest.size() > 1 && rest[1] == '#');
}

// The literals from `pos` up to the next field or the end; `pos` is left at the field.
std::string literalsFrom(std::string_view picture, std::size_t& pos) {
  const std::size_t start = pos;
  while (pos < picture.size() && !startsField(picture.substr(pos))) ++pos;
  return std::string(picture.substr(start, pos - start));
}

// Reads the numeric field that starts at `pos` and leaves `pos` behind it.
NumericField readNumericField(std::string_view picture, std::size_t& pos) {
  NumericField field;
  for (; pos < picture.size() && (picture[pos] == '#' || picture[pos] == ','); ++pos) {
    ++field.integerPositions;
    field.commas = field.commas || picture[pos] == ',';
  }
  if (pos < picture.size() && picture[pos] == '.') {
    field.point = true;
    for (++pos; pos < picture.size() && picture[pos] == '#'; ++pos) ++field.decimals;
  }
  return field;
}

int fieldWidth(const NumericField& field) {
  return field.integerPositions + (field.point ? 1 + field.decimals : 0);
}

// |x| x 10^decimals rounded half up on the first dropped digit of the expansion, as a digit
// string without leading zeros ("0" for zero).
std::string scaledDigits(const DecimalExpansion& e, int decimals) {
  if (e.digits == "0") return "0";
  const long shift = static_cast<long>(e.exponent) + decimals;
  if (shift >= 0) return e.digits + std::string(static_cast<std::size_t>(shift), '0');
  const long keep = static_cast<long>(e.digits.size()) + shift;
  // Implied zeros stand in front of the digits when keep < 0: the first dropped digit is a 0.
  const std::string rounded =
      keep < 0 ? "" : detail::roundHalfUp(e.digits, static_cast<std::size_t>(keep));
  return rounded.empty() ? "0" : rounded;
}

// The integer digits with a "," in front of every further group of three.
std::string grouped(std::string_view digits) {
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string exponentOverflow(DecimalExpansion e) {
  detail::roundToDigits(e, kExponentFormDigits);
  return std::string("%") + (e.negative ? "-" : "") + detail::exponentForm(e.digits, e.exponent);
}

// A value rounded to a field's decimals: its integer digits (none below 1) and its decimals.
struct RoundedValue {
  std::string integer;
  std::string fraction;
};

RoundedValue roundToField(const DecimalExpansion& e, int decimals) {
  const std::string scaled = scaledDigits(e, decimals);
  const std::size_t places = static_cast<std::size_t>(decimals);
  const std::string padded =
      scaled.size() < places ? std::string(places - scaled.size(), '0') + scaled : scaled;
  RoundedValue r{padded.substr(0, padded.size() - places), padded.substr(padded.size() - places)};
  if (r.integer == "0") r.integer.clear();
  return r;
}

std::string formatNumber(const NumericField& field, Single x) {
  const DecimalExpansion e = decimalExpansion(x.value());
  const RoundedValue rounded = roundToField(e, field.decimals);
  const std::string digits = field.commas ? grouped(rounded.integer) : rounded.integer;
  const int needed = static_cast<int>(digits.size()) + (e.negative ? 1 : 0);
  const std::string tail = field.point ? "." + rounded.fraction : "";
  const std::string sign = e.negative ? "-" : "";
  const int excess = needed - field.integerPositions;
  if (excess > kMaxOverflowExcess) return exponentOverflow(e);
  if (excess > 0) return "%" + sign + digits + tail;

  int fill = -excess;
  std::string lead = digits;
  if (rounded.integer.empty() && fill > 0) {
    lead = "0";
    --fill;
  }
  return std::string(static_cast<std::size_t>(fill), ' ') + sign + lead + tail;
}

}  // namespace

PictureSpec parsePicture(std::string_view picture) {
  PictureSpec spec;
  std::size_t pos = 0;
  spec.before = literalsFrom(picture, pos);
  if (pos == picture.size()) raise(ErrorCode::illegalFunctionCall);
  if (picture[pos] == '&') {
    spec.textField = true;
    ++pos;
  } else {
    spec.numeric = readNumericField(picture, pos);
    if (fieldWidth(spec.numeric) > kMaxFieldWidth) raise(ErrorCode::illegalFunctionCall);
  }
  spec.after = literalsFrom(picture, pos);
  return spec;
}

std::string formatPicture(const PictureSpec& spec, const PictureValue& value) {
  const auto* text = std::get_if<std::string>(&value);
  if (spec.textField != (text != nullptr)) raise(ErrorCode::typeMismatch);
  const std::string field = text ? *text : formatNumber(spec.numeric, std::get<Single>(value));
  return spec.before + field + spec.after;
}

std::string formatPicture(std::string_view picture, const PictureValue& value) {
  return formatPicture(parsePicture(picture), value);
}

}  // namespace console
