// CSV records: fields separated by commas; a field in double quotes may hold commas, doubled
// quotes and line ends. A CR before a LF outside quotes is part of the line end.
#include "loantab/command/loan_csv.hpp"

#include <algorithm>
#include <string_view>

namespace loantab {

namespace {

// An int, as the stream buffer returns it, so that the end differs from every byte value.
constexpr int kEnd = std::char_traits<char>::eof();
// The order fixes what a position means in LoanColumns::index, in the flags of nameList and in the
// texts that loanTexts returns. The names are lower case because lowerCaseName's result is
// compared with them.
constexpr std::array<std::string_view, 4> kColumnNames = {"amount", "rate", "months", "first"};
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";

// An empty text counts as blank, since find_first_not_of then finds nothing.
bool isBlank(std::string_view text) {
  return text.find_first_not_of(kBlanks) == std::string_view::npos;
}

// Trims blanks at both ends and lowers the letters A to Z alone, so the result does not depend on
// the locale; a blank inside a name stays.
std::string lowerCaseName(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  std::string name(text);
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

// "amount, rate and first" from the names whose flags are set.
std::string nameList(const std::array<bool, 4>& chosen) {
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < kColumnNames.size(); ++i) {
    if (chosen[i]) names.push_back(kColumnNames[i]);
  }
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += i + 1 == names.size() ? " and " : ", ";
    list += names[i];
  }
  return list;
}

std::string fieldCount(std::size_t fields) {
  return std::to_string(fields) + (fields == 1 ? " field" : " fields");
}

}  // namespace

// Every byte is consumed through here, which keeps bytesRead_ right; nextRecord recognises the
// start of the input by its being 0. Elsewhere sgetc merely peeks.
int LoanCsvReader::get() {
  const int c = in_.sbumpc();
  if (c != kEnd) ++bytesRead_;
  return c;
}

// Whether c ends a line: a LF, or a CR right before one (taken with it).
bool LoanCsvReader::atLineEnd(int c) {
  // A CR is taken together with the LF after it; a CR followed by anything else is left to the
  // caller as an ordinary byte of the field.
  if (c == '\r' && in_.sgetc() == '\n') c = get();
  if (c != '\n') return false;
  ++lineNumber_;
  return true;
}

// Stops after the next LF whether or not it stood inside quotes, so reading resumes at the
// following physical line. At the end of the input the flag is cleared too.
void LoanCsvReader::skipRestOfLine() {
  for (int c = get(); c != kEnd; c = get()) {
    if (c == '\n') {
      ++lineNumber_;
      break;
    }
  }
  skipping_ = false;
}

// The bytes a byte order mark at the start began with when they turn out to be no mark (a first
// field that begins with them); empty after a whole mark.
std::string LoanCsvReader::skipByteOrderMark() {
  std::string begun;
  for (const char mark : kByteOrderMark) {
    // sgetc gives a byte as 0 to 255, while a mark's char may be negative; the cast makes them
    // comparable. Peeking first leaves a byte that does not match for the field.
    if (in_.sgetc() != static_cast<unsigned char>(mark)) return begun;
    begun += static_cast<char>(get());
  }
  return {};
}

// Reads byte by byte through four states: at a field's start, in a plain field, inside quotes, and
// just after a quote that may be the closing one or the first of a doubled pair.
std::optional<CsvRecord> LoanCsvReader::nextRecord() {
  if (skipping_) skipRestOfLine();
  std::string field = bytesRead_ == 0 ? skipByteOrderMark() : std::string();
  // A line end that closes the last record leaves nothing behind it, so no empty record follows.
  // Bytes taken while looking for the mark still make a record.
  if (field.empty() && in_.sgetc() == kEnd) return std::nullopt;
  CsvRecord record;
  record.number = lineNumber_;
  // Refused records are handed out at once; the rest of their line is skipped on the next read.
  const auto refuse = [&](std::string fault) {
    record.fields.clear();
    record.fault = std::move(fault);
    skipping_ = true;
    return record;
  };
  enum class State { fieldStart, plain, quoted, quoteSeen };
  // Bytes taken while looking for the mark already belong to the first field, so it is no longer
  // at its start and a quote after them is refused.
  State state = field.empty() ? State::fieldStart : State::plain;
  // Counts the bytes read, separators and quotes included, not the characters kept in the fields.
  std::size_t length = field.size();
  for (;;) {
    const int c = get();
    // The state is tested before atLineEnd, because that call consumes the LF of a pair and counts
    // the line; inside quotes both bytes belong to the field.
    if (c == kEnd || (state != State::quoted && atLineEnd(c))) {
      if (state == State::quoted) {
        record.fault = "a quoted field is not closed";
        return record;
      }
      // An empty line ends here with one empty field, which next() passes over as blank.
      record.fields.push_back(std::move(field));
      return record;
    }
    if (c == '\n') ++lineNumber_;  // inside quotes
    if (++length > kMaxLineBytes) {
      // The line number has moved on only if the quotes took in a line end, so the message then
      // blames the unclosed quote rather than a long line.
      const bool spans = state == State::quoted && lineNumber_ > record.number;
      return refuse(spans ? "a quoted field is not closed within " + std::to_string(kMaxLineBytes) +
                                " characters"
                          : "the line is longer than " + std::to_string(kMaxLineBytes) +
                                " characters");
    }
    if (c == '\0') return refuse("a NUL byte in the line");
    const char byte = static_cast<char>(c);
    switch (state) {
      case State::fieldStart:
      case State::plain:
        if (byte == ',') {
          record.fields.push_back(std::move(field));
          // A moved-from string has an unspecified value, so it is emptied before the next field.
          field.clear();
          state = State::fieldStart;
        } else if (byte == '"' && state == State::fieldStart) {
          state = State::quoted;
        } else if (byte == '"') {
          return refuse("a quote inside a field that does not start with one");
        } else {
          field += byte;
          state = State::plain;
        }
        break;
      case State::quoted:
        if (byte == '"') {
          // The next byte decides: a second quote stands for one quote in the text, a comma or a
          // line end closes the field, and anything else is refused. The field "a ""b""" gives a
          // "b".
          state = State::quoteSeen;
        } else {
          field += byte;
        }
        break;
      case State::quoteSeen:
        if (byte == '"') {
          field += '"';
          state = State::quoted;
        } else if (byte == ',') {
          record.fields.push_back(std::move(field));
          field.clear();
          state = State::fieldStart;
        } else {
          return refuse("text after a closing quote");
        }
        break;
    }
  }
}

// Passes over blank records but hands out refused ones, so callers must look at fault before using
// the fields.
std::optional<CsvRecord> LoanCsvReader::next() {
  for (;;) {
    std::optional<CsvRecord> record = nextRecord();
    // The fault needs its own test: a refused record has no fields, and all_of is true for an
    // empty range, so it would pass for a blank one.
    if (!record || !record->fault.empty() ||
        !std::all_of(record->fields.begin(), record->fields.end(), isBlank)) {
      return record;
    }
  }
}

std::variant<LoanColumns, std::string> loanColumns(const CsvRecord& header) {
  if (!header.fault.empty()) return header.fault;
  LoanColumns columns;
  // Counts unknown columns too; loanTexts uses it to tell a field under a header from one beyond
  // the header.
  columns.count = header.fields.size();
  std::array<bool, 4> missing = {true, true, true, true};
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    const std::string name = lowerCaseName(header.fields[i]);
    const auto known = std::find(kColumnNames.begin(), kColumnNames.end(), name);
    if (known == kColumnNames.end()) continue;
    const auto column = static_cast<std::size_t>(known - kColumnNames.begin());
    if (!missing[column]) return "the column " + name + " is named twice";
    missing[column] = false;
    // The header "Months,note,Rate,amount,first" gives the index {3, 2, 0, 4} and a count of 5.
    columns.index[column] = i;
  }
  if (std::find(missing.begin(), missing.end(), true) != missing.end()) {
    return "not a header line: it must name the columns " + nameList({true, true, true, true}) +
           " (missing: " + nameList(missing) + ")";
  }
  return columns;
}

// The views point into record.fields, so the record must outlive them and stay unchanged while
// they are used.
std::variant<std::monostate, std::array<std::string_view, 4>, std::string> loanTexts(
    const CsvRecord& record, const LoanColumns& columns) {
  const std::size_t fields = record.fields.size();
  std::array<std::string_view, 4> texts;
  std::optional<std::size_t> missing;  // the leftmost loan column the record does not reach
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::size_t column = columns.index[i];
    if (column < fields) {
      texts[i] = record.fields[column];
    } else if (!missing || column < columns.index[*missing]) {
      missing = i;
    }
  }
  // Columns not reached are empty views and count as blank. Testing this before missing lets a
  // short row of notes pass without a complaint.
  if (std::all_of(texts.begin(), texts.end(), isBlank)) return std::monostate{};
  if (missing) {
    return fieldCount(fields) + ", column " + std::to_string(columns.index[*missing] + 1) + " (" +
           std::string(kColumnNames[*missing]) + ") is missing";
  }
  for (std::size_t i = columns.count; i < fields; ++i) {
    // Extra separators at the end of a row are accepted as long as the fields they make are blank.
    if (!isBlank(record.fields[i])) {
      return fieldCount(fields) + ", the header has " + std::to_string(columns.count) + " columns";
    }
  }
  return texts;
}

}  // namespace loantab
