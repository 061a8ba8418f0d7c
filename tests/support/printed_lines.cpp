// What tests and fuzzers check of printer bytes.
#include "tests/support/printed_lines.hpp"

#include <algorithm>

namespace console {

// Measures printer bytes by their longest line, and builds the bytes expected for a text by
// tracking the print column one byte at a time.
std::size_t longestPrintedLine(const std::string& bytes) {
  std::size_t longest = 0;
  std::size_t length = 0;
  for (char byte : bytes) {
    length = byte == '\r' || byte == '\n' ? 0 : length + 1;
    longest = std::max(longest, length);
  }
  return longest;
}

std::string printedByteByByte(std::string_view text) {
  std::string out;
  int column = 0;
  const auto lineEnd = [&] {
    out += "\r\n";
    column = 0;
  };
  for (const char byte : text) {
    const auto code = static_cast<unsigned char>(byte);
    if (code == '\r') {
      lineEnd();
      continue;
    }
    if (code >= 32 && column >= 80) lineEnd();
    out += byte;
    // The line ends as soon as it is full, so 80 letters and a carriage return give two line ends.
    if (code >= 32 && ++column == 80) lineEnd();
    if (code == '\b' && column > 0) --column;
  }
  return out;
}

}  // namespace console
