// Typed text read as a number.
#pragma once

#include <string_view>

#include "console/decimal.hpp"

namespace console {

/// Typed text to a number; never fails (a text without a digit gives 0).
double parseNumber(std::string_view text);

/// The same reading without the rounding to a double: the decimal value of the digits that
/// parseNumber counts, exactly (an "&H" or "&O" number as the expansion of its double).
DecimalExpansion parseExactNumber(std::string_view text);

}  // namespace console
