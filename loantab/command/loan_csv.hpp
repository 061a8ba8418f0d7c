// The reader of a batch of loans: CSV (RFC 4180) read a record at a time, in constant memory. A
// record ends at a line end outside quotes, so a quoted field may span lines; a record that is not
// well formed is handed out with the reason. Lines count from 1.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace loantab {

/// The longest record read, its line end aside; a longer one is refused as soon as it passes this.
inline constexpr std::size_t kMaxLineBytes = 4096;

/// One record of the file: the line it begins on, and its fields or why it has none.
struct CsvRecord {
  std::size_t number = 0;
  std::vector<std::string> fields;
  std::string fault;  // empty for a well-formed record
};

class LoanCsvReader {
 public:
  explicit LoanCsvReader(std::istream& in) : in_(*in.rdbuf()) {}
  /// The next record, blank or not (the header); nothing at the end of the input. A byte order
  /// mark before the first record is not part of it.
  std::optional<CsvRecord> nextRecord();
  /// The next record that holds more than blanks and separators, or nothing at the end.
  std::optional<CsvRecord> next();
  /// Whether the rest of a refused record is still to be skipped: it may never end (an endless
  /// line), so what is ready should be written before reading on.
  bool skipping() const { return skipping_; }
  /// Bytes consumed so far.
  std::uint64_t bytesRead() const { return bytesRead_; }

 private:
  int get();
  bool atLineEnd(int c);
  void skipRestOfLine();
  std::string skipByteOrderMark();

  std::streambuf& in_;
  std::size_t lineNumber_ = 1;  // the line of the next byte
  std::uint64_t bytesRead_ = 0;
  bool skipping_ = false;
};

/// The loan columns of a batch, found by name in its header.
struct LoanColumns {
  std::array<std::size_t, 4> index{};  ///< amount, rate, months, first payment
  std::size_t count = 0;               ///< the header's fields
};

/// The columns the header names (amount, rate, months and first, in any order and any case,
/// blanks around a name ignored; other columns ignored), or why it is not such a header.
std::variant<LoanColumns, std::string> loanColumns(const CsvRecord& header);

/// The loan's four texts picked from a record; nothing (monostate) when all four are blank, as
/// in a row of notes only; or why they cannot be picked: a column the record does not reach, or
/// a field with text beyond the header's columns.
std::variant<std::monostate, std::array<std::string_view, 4>, std::string> loanTexts(
    const CsvRecord& record, const LoanColumns& columns);

}  // namespace loantab
