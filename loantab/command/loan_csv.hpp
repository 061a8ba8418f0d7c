// The reader of a batch of loans: CSV (RFC 4180) read one line at a time, in constant memory. A
// record is one line; a line that is not a well-formed record is handed out with the reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace loantab {

/// The longest line read; a longer one is skipped to its end and refused.
inline constexpr std::size_t kMaxLineBytes = 4096;

/// One line of the file: its number (the first line is 1), and its fields or why it has none.
struct CsvLine {
  std::size_t number = 0;
  std::vector<std::string> fields;
  std::string fault;  // empty for a well-formed line
};

/// The fields of one line without its line end, or the fault that keeps it from being a record.
CsvLine splitCsvLine(std::string_view line, std::size_t number);

class LoanCsvReader {
 public:
  explicit LoanCsvReader(std::istream& in) : in_(in) {}
  /// The next line that is not empty, or nothing at the end of the input.
  std::optional<CsvLine> next();
  /// Bytes consumed so far.
  std::uint64_t bytesRead() const { return bytesRead_; }

 private:
  std::istream& in_;
  std::size_t lineNumber_ = 0;
  std::uint64_t bytesRead_ = 0;
};

}  // namespace loantab
