// Typed text read as a number.
#pragma once

#include <string_view>

namespace console {

/// Typed text to a number; never fails (a text without a digit gives 0).
double parseNumber(std::string_view text);

}  // namespace console
