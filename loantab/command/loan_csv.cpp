// CSV lines: fields separated by commas, a field in double quotes may hold commas and doubled
// quotes. A CR before the LF is part of the line end.
#include "loantab/command/loan_csv.hpp"

#include <algorithm>

namespace loantab {

CsvLine splitCsvLine(std::string_view line, std::size_t number) {
  CsvLine result;
  result.number = number;
  if (line.find('\0') != std::string_view::npos) {
    result.fault = "a NUL byte in the line";
    return result;
  }
  std::size_t i = 0;
  for (;;) {
    std::string field;
    if (i < line.size() && line[i] == '"') {
      ++i;
      for (;;) {
        if (i >= line.size()) {
          result.fault = "a quoted field is not closed on its line";
          return result;
        }
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += line[i++];
      }
      if (i < line.size() && line[i] != ',') {
        result.fault = "text after a closing quote";
        return result;
      }
    } else {
      const std::size_t end = std::min(line.find(',', i), line.size());
      field = line.substr(i, end - i);
      if (field.find('"') != std::string::npos) {
        result.fault = "a quote inside a field that does not start with one";
        return result;
      }
      i = end;
    }
    result.fields.push_back(std::move(field));
    if (i >= line.size()) return result;
    ++i;  // the comma
  }
}

std::optional<CsvLine> LoanCsvReader::next() {
  std::streambuf& buffer = *in_.rdbuf();
  for (;;) {
    std::string line;
    bool tooLong = false;
    bool any = false;
    for (;;) {
      const int c = buffer.sbumpc();
      if (c == std::char_traits<char>::eof()) break;
      any = true;
      ++bytesRead_;
      if (c == '\n') break;
      if (line.size() < kMaxLineBytes + 1) {
        line += static_cast<char>(c);
      } else {
        tooLong = true;
      }
    }
    if (!any) return std::nullopt;
    ++lineNumber_;
    if (line.ends_with('\r')) line.pop_back();
    if (line.size() > kMaxLineBytes) tooLong = true;
    if (tooLong) {
      CsvLine refused;
      refused.number = lineNumber_;
      refused.fault = "the line is longer than " + std::to_string(kMaxLineBytes) + " characters";
      return refused;
    }
    if (line.empty()) continue;
    return splitCsvLine(line, lineNumber_);
  }
}

}  // namespace loantab
