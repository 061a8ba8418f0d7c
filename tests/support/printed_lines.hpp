// What tests and fuzzers check of printer bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

/// The longest line of printer bytes: the characters between line ends (13 or 10).
std::size_t longestPrintedLine(const std::string& bytes);

/// The printer's bytes for a text printed from column 0, by the printer's rules for each byte
/// alone: a carriage return ends the line (CR LF), a printable byte (32 or more) past the 80th
/// column ends it first and the 80th ends it after, a backspace steps back one; other codes go
/// out as they are.
std::string printedByteByByte(std::string_view text);

}  // namespace console
