// What tests and fuzzers check of printer bytes.
#include "tests/support/printed_lines.hpp"

#include <algorithm>

namespace console {

std::size_t longestPrintedLine(const std::string& bytes) {
  std::size_t longest = 0;
  std::size_t length = 0;
  for (char byte : bytes) {
    length = byte == '\r' || byte == '\n' ? 0 : length + 1;
    longest = std::max(longest, length);
  }
  return longest;
}

}  // namespace console
