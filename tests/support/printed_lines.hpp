// What tests and fuzzers check of printer bytes.
#pragma once

#include <cstddef>
#include <string>

namespace console {

/// The longest line of printer bytes: the characters between line ends (13 or 10).
std::size_t longestPrintedLine(const std::string& bytes);

}  // namespace console
