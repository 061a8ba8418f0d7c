// Picture formatting: a format text such as "$##,###,###.##" applied to one number or text.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "console/decimal.hpp"
#include "console/item_text.hpp"
#include "console/number.hpp"

namespace console {

/// The value a picture formats: a number for a numeric field (a stored single, or an exact decimal
/// such as a figure kept in cents), a text for the "&" field.
using PictureValue = std::variant<Single, std::string, DecimalExpansion>;

/// The picture's literals before its first field, the value formatted by that field, and the
/// literals after it up to the next field or the end. Raises 5 for a picture without a field or a
/// numeric field wider than 24, and 13 when the value's kind does not match the field.
std::string formatPicture(std::string_view picture, const PictureValue& value);

/// A numeric field: "#" and "," positions before the point, "#" positions after it.
struct NumericField {
  int integerPositions = 0;  // I: every "#" and "," before the point
  bool commas = false;       // a "," before the point: separators every three digits
  bool point = false;
  int decimals = 0;  // D: the "#" after the point
};

/// A picture parsed up to the end of its first field: the literals around it and the field.
struct PictureSpec {
  std::string before;
  bool textField = false;  // the "&" field; otherwise `numeric` describes the field
  NumericField numeric;
  std::string after;  // up to the next field or the end
};

/// Parses a picture; raises 5 for a picture without a field or a numeric field wider than 24.
PictureSpec parsePicture(std::string_view picture);
/// The text of a parsed picture for one value; raises 13 when the value does not fit the field.
std::string formatPicture(const PictureSpec& spec, const PictureValue& value);
/// The same text appended to out.
void formatPicture(const PictureSpec& spec, const PictureValue& value, ItemText& out);
/// The same for each kind of value, without the variant.
void formatPicture(const PictureSpec& spec, Single value, ItemText& out);
void formatPicture(const PictureSpec& spec, const DecimalExpansion& value, ItemText& out);
void formatPicture(const PictureSpec& spec, const std::string& text, ItemText& out);

}  // namespace console
