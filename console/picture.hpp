// Picture formatting: a format text such as "$##,###,###.##" applied to one number or text.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "console/number.hpp"

namespace console {

/// The value a picture formats: a number for a numeric field, a text for the "&" field.
using PictureValue = std::variant<Single, std::string>;

/// The picture's literals before its first field, the value formatted by that field, and the
/// literals after it up to the next field or the end. Raises 5 for a picture without a field or a
/// numeric field wider than 24, and 13 when the value's kind does not match the field.
std::string formatPicture(std::string_view picture, const PictureValue& value);

}  // namespace console
