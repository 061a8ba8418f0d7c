// Picture formatting: the picture is parsed once into a PictureSpec, and the value is then
// rounded on its exact decimal expansion and laid out by the field; a stored single whose units
// rounded half up give the same figure exactly takes a direct path to the field's text.
//
// What this formatter does with pictures that could be read more than one way:
// - Only "#", ",", "." and "&" form fields; every other character, "!", "\", "_", "$$", "**",
//   "+", "-" and "^^^^" included, is a literal.
// - A number more than 4 positions too wide for its field is written as "%" followed by its
//   exponent form with 7 significant digits at most, as the plain number form has it: "%1E+30",
//   "%-1.234568E+20".
#include "console/picture.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <variant>

#include "console/decimal.hpp"
#include "console/direct_digits.hpp"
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

// The most digits of |x| x 10^decimals: 16 of the expansion, one of a carry, and zeros up to the
// places of the largest single (10^38) with 24 decimals.
constexpr std::size_t kMostScaledDigits = 64;

// |x| x 10^decimals rounded half up on the first dropped digit of the expansion: its digits
// without leading zeros, none for a value that rounds to 0.
class ScaledDigits {
 public:
  ScaledDigits(const DecimalExpansion& e, int decimals) {
    if (e.digits == "0") return;
    const std::string_view digits(e.digits);
    const long shift = static_cast<long>(e.exponent) + decimals;
    if (shift >= 0) {
      append(digits);
      size_ += static_cast<std::size_t>(shift);  // the zeros are in the buffer already
      return;
    }
    // Implied zeros stand in front of the digits when keep < 0: the first dropped digit is a 0.
    const long keep = static_cast<long>(digits.size()) + shift;
    if (keep < 0) return;
    const auto kept = static_cast<std::size_t>(keep);
    append(digits.substr(0, kept));
    if (digits[kept] >= '5') carry();
  }

  std::size_t size() const { return size_; }
  std::string_view first(std::size_t n) const { return {digits_.data(), n}; }
  std::string_view last(std::size_t n) const { return {digits_.data() + size_ - n, n}; }

 private:
  void append(std::string_view digits) {
    digits.copy(digits_.data() + size_, digits.size());
    size_ += digits.size();
  }

  // Adds one in the last place; a carry out of the first digit makes a new first digit 1.
  void carry() {
    std::size_t i = size_;
    while (i > 0 && digits_[i - 1] == '9') digits_[--i] = '0';
    if (i > 0) {
      ++digits_[i - 1];
      return;
    }
    std::copy_backward(digits_.data(), digits_.data() + size_, digits_.data() + size_ + 1);
    digits_[0] = '1';
    ++size_;
  }

  std::array<char, kMostScaledDigits> digits_ = filledWithZeros();
  std::size_t size_ = 0;

  static constexpr std::array<char, kMostScaledDigits> filledWithZeros() {
    std::array<char, kMostScaledDigits> zeros{};
    zeros.fill('0');
    return zeros;
  }
};

// The integer digits with a "," in front of every further group of three.
void appendGrouped(ItemText& out, std::string_view digits) {
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
}

std::size_t groupedSize(std::size_t digits) { return digits == 0 ? 0 : digits + (digits - 1) / 3; }

void appendExponentOverflow(ItemText& out, DecimalExpansion e) {
  detail::roundToDigits(e, kExponentFormDigits);
  out += '%';
  if (e.negative) out += '-';
  out += detail::exponentForm(e.digits, e.exponent);
}

// Blanks, sign, integer digits (a 0 when there are none and room for it), point and decimals; or
// "%" and the same without the blanks when the integer digits are too wide for the field.
void appendNumber(ItemText& out, const NumericField& field, const DecimalExpansion& e) {
  const ScaledDigits scaled(e, field.decimals);
  const auto places = static_cast<std::size_t>(field.decimals);
  const std::size_t integerDigits = scaled.size() > places ? scaled.size() - places : 0;
  const std::size_t shown = field.commas ? groupedSize(integerDigits) : integerDigits;
  const int excess = static_cast<int>(shown) + (e.negative ? 1 : 0) - field.integerPositions;
  if (excess > kMaxOverflowExcess) return appendExponentOverflow(out, e);

  const bool zeroLead = integerDigits == 0 && excess < 0;
  if (excess > 0) {
    out += '%';
  } else {
    out.append(static_cast<std::size_t>(-excess - (zeroLead ? 1 : 0)), ' ');
  }
  if (e.negative) out += '-';
  if (zeroLead) out += '0';
  const std::string_view integer = scaled.first(integerDigits);
  if (field.commas) {
    appendGrouped(out, integer);
  } else {
    out += integer;
  }
  if (!field.point) return;
  out += '.';
  const std::size_t fractionDigits = std::min(scaled.size(), places);
  out.append(places - fractionDigits, '0');
  out += scaled.last(fractionDigits);
}

// The direct path covers fields of at most this many decimals.
constexpr int kMostDirectDecimals = 2;
constexpr std::array<std::uint64_t, kMostDirectDecimals + 1> kScales = {1, 10, 100};

// 10^decimals of a field the direct path covers.
std::uint64_t directScale(const NumericField& field) {
  return kScales[static_cast<std::size_t>(field.decimals)];
}

// Writes the point and the `decimals` digits of fraction (below 10^decimals) in front of p.
char* putFraction(char* p, std::uint64_t fraction, int decimals) {
  if (decimals == 2) p = putTwoDigits(p, fraction);
  if (decimals == 1) *--p = static_cast<char>('0' + fraction);
  *--p = '.';
  return p;
}

// Writes the digits of whole (above 0) in front of p with a "," in front of every further group of
// three.
char* putGrouped(char* p, std::uint64_t whole) {
  for (; whole >= 1000; whole /= 1000) {
    const std::uint64_t group = whole % 1000;
    *--p = static_cast<char>('0' + group % 10);
    p = putTwoDigits(p, group / 10);
    *--p = ',';
  }
  return putDigits(p, whole);
}

// Whether whole's digits, with a "," in front of every further group of three when commas, take
// at most `positions` characters: with separators, `positions` hold positions - positions / 4
// digits.
bool integerFits(std::uint64_t whole, int positions, bool commas) {
  if (positions < 0) return false;
  const int digits = commas ? positions - positions / 4 : positions;
  return static_cast<std::size_t>(digits) >= kPowersOfTen.size() ||
         whole < kPowersOfTen[static_cast<std::size_t>(digits)];
}

// Blanks from start up to end, written as a few stores of up to eight that may overlap: a field's
// blanks are too few for a call to memset to pay.
void fillBlanks(char* start, char* end) {
  static constexpr std::uint64_t kBlanks = 0x2020202020202020;
  const auto put = [](char* at, std::size_t size) { std::memcpy(at, &kBlanks, size); };
  const auto count = static_cast<std::size_t>(end - start);
  if (count >= 8) {
    for (; end - start > 8; start += 8) put(start, 8);
    put(end - 8, 8);
  } else if (count >= 4) {
    put(start, 4);
    put(end - 4, 4);
  } else if (count >= 2) {
    put(start, 2);
    put(end - 2, 2);
  } else if (count == 1) {
    *start = ' ';
  }
}

// Lays a figure that fits out from start as appendNumber lays out the same figure, right to left:
// the point and decimals, the integer digits (a 0 when there are none and room for it), the sign
// and the blanks of the field's integer positions.
void layDirect(char* start, const NumericField& field, std::uint64_t units, bool negative) {
  const std::uint64_t scale = directScale(field);
  char* const integerEnd = start + field.integerPositions;
  if (field.point) putFraction(integerEnd + 1 + field.decimals, units % scale, field.decimals);
  const std::uint64_t whole = units / scale;
  char* p = integerEnd;
  if (whole > 0) {
    p = field.commas ? putGrouped(p, whole) : putDigits(p, whole);
  } else if (field.integerPositions > (negative ? 1 : 0)) {
    *--p = '0';
  }
  if (negative) *--p = '-';
  fillBlanks(start, p);
}

// A single laid out as appendNumber lays out its expansion, straight from its units rounded half
// up, where that rounding is exact and the figure fits the field; false, with nothing written,
// for any other. The field's text is written in place at the end of out.
bool appendDirect(ItemText& out, const NumericField& field, Single value) {
  if (field.decimals > kMostDirectDecimals) return false;
  const Ext x = value;
  const std::uint64_t scale = directScale(field);
  std::uint64_t units = 0;
  if (!directUnits(std::fabs(x), scale, units)) return false;
  const bool negative = x < 0;
  const int positions = field.integerPositions - (negative ? 1 : 0);
  if (!integerFits(units / scale, positions, field.commas)) return false;
  layDirect(out.extend(static_cast<std::size_t>(fieldWidth(field))), field, units, negative);
  return true;
}

// An exact decimal: one whose digits would not fit the scaled digits is far too wide for any field.
void appendDecimal(ItemText& out, const NumericField& field, const DecimalExpansion& e) {
  const long scaled = static_cast<long>(e.digits.size()) + e.exponent + field.decimals;
  if (scaled >= static_cast<long>(kMostScaledDigits) || e.digits.size() >= kMostScaledDigits) {
    return appendExponentOverflow(out, e);
  }
  appendNumber(out, field, e);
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

void formatPicture(const PictureSpec& spec, Single value, ItemText& out) {
  if (spec.textField) raise(ErrorCode::typeMismatch);
  out += spec.before;
  if (!appendDirect(out, spec.numeric, value)) {
    appendNumber(out, spec.numeric, decimalExpansion(value.value()));
  }
  out += spec.after;
}

void formatPicture(const PictureSpec& spec, const DecimalExpansion& value, ItemText& out) {
  if (spec.textField) raise(ErrorCode::typeMismatch);
  out += spec.before;
  appendDecimal(out, spec.numeric, value);
  out += spec.after;
}

void formatPicture(const PictureSpec& spec, const std::string& text, ItemText& out) {
  if (!spec.textField) raise(ErrorCode::typeMismatch);
  out += spec.before;
  out += text;
  out += spec.after;
}

void formatPicture(const PictureSpec& spec, const PictureValue& value, ItemText& out) {
  std::visit([&](const auto& v) { formatPicture(spec, v, out); }, value);
}

std::string formatPicture(const PictureSpec& spec, const PictureValue& value) {
  ItemText out;
  formatPicture(spec, value, out);
  return std::string(out.view());
}

std::string formatPicture(std::string_view picture, const PictureValue& value) {
  return formatPicture(parsePicture(picture), value);
}

}  // namespace console
