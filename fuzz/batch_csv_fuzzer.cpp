// The batch from fuzzed input, two ways (the first byte chooses).
// Raw bytes as the file: the status is 2 with nothing written and one fault naming line 1, or 0,
// or 1 exactly when a record was named bad; bad records are named once each, in line order; the
// output is the header, then rows whose first field is the number of a line that was not named
// bad, in non-decreasing order.
// A file written from fuzzed loans: a header naming the columns in a fuzzed order, case and
// spacing, with other columns, each field quoted when it must be (and at random), empty lines,
// lines of separators, trailing empty fields, LF or CR LF. The batch must give exactly the rows
// and faults of each loan's terms taken on their own, numbered by the line its record begins on.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/errors.hpp"
#include "fuzz/fuzz_support.hpp"
#include "loantab/command/batch.hpp"
#include "loantab/command/schedule_text.hpp"
#include "loantab/command/terms_text.hpp"

namespace {

struct BatchRun {
  int status;
  std::string out;
  std::string err;
};

BatchRun runBatch(const std::string& input, unsigned jobs) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  loantab::BatchOptions options;
  options.jobs = jobs;
  const int status = loantab::runBatch(in, out, err, options);
  return {status, out.str(), err.str()};
}

void checkRawBytes(const std::string& input, unsigned jobs) {
  const BatchRun run = runBatch(input, jobs);
  if (run.status == 2) {
    fuzz::check(run.out.empty() && run.err.starts_with("loantab: line 1: ") &&
                run.err.find('\n') + 1 == run.err.size());
    return;
  }
  std::set<std::size_t> bad;
  std::size_t lastBad = 0;
  std::istringstream faults(run.err);
  for (std::string line; std::getline(faults, line);) {
    fuzz::check(line.starts_with("loantab: line "));
    const std::size_t number = std::stoul(line.substr(14));
    fuzz::check(number > lastBad && number > 1 && line.find(": ", 14) != std::string::npos);
    lastBad = number;
    bad.insert(number);
  }
  fuzz::check(run.status == (bad.empty() ? 0 : 1));

  std::istringstream rows(run.out);
  std::string header;
  fuzz::check(std::getline(rows, header) && header + "\n" == loantab::csvHeader(true));
  std::size_t lastLine = 0;
  for (std::string row; std::getline(rows, row);) {
    const std::size_t number = std::stoul(row);
    fuzz::check(number >= lastLine && number > 1 && !bad.contains(number));
    lastLine = number;
  }
  const auto lines = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n')) + 1;
  fuzz::check(std::max(lastBad, lastLine) <= lines);
}

// The fuzzed bytes taken one at a time; zeros once they run out.
class Source {
 public:
  Source(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint8_t take() { return at_ < size_ ? data_[at_++] : 0; }

  // A short text, often made of pieces of loan terms, never a NUL byte.
  std::string text() {
    static constexpr std::array<std::string_view, 16> kPieces = {
        "1000", "12", "360", "JUL 1995", "jül 1995", "Jü 1995", "ü",  "€",
        ",",    "\"", "\n",  "\r\n",     " ",        "Q",       "-5", "1e9"};
    std::string text;
    for (std::size_t length = take() % 6; length > 0; --length) {
      const std::uint8_t byte = take();
      if (byte & 0x80) {
        text += kPieces[byte % kPieces.size()];
      } else {
        text += static_cast<char>(byte == 0 ? ' ' : byte);
      }
    }
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

std::string csvField(const std::string& text, bool quote) {
  quote = quote || text.find_first_of(",\"\r\n") != std::string::npos;
  if (!quote) return text;
  std::string field = "\"";
  for (const char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

bool isBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string::npos; }

// A header name as a person may write it: any case, blanks around it.
std::string writtenName(std::string_view name, Source& source) {
  std::string written(source.take() % 2 ? " " : "");
  const std::uint8_t cases = source.take();
  for (std::size_t i = 0; i < name.size(); ++i) {
    const bool upper = (cases >> (i % 8)) & 1;
    written += upper ? static_cast<char>(name[i] - 'a' + 'A') : name[i];
  }
  return written + (source.take() % 2 ? "\t" : "");
}

void checkWrittenLoans(Source& source, unsigned jobs) {
  static constexpr std::array<std::string_view, 4> kNames = {"amount", "rate", "months", "first"};
  // The columns: the four loans' ones and up to two others, in a fuzzed order.
  const std::size_t columns = 4 + source.take() % 3;
  std::vector<std::size_t> order(columns);  // order[c]: the loan text in column c, 4+ others
  for (std::size_t c = 0; c < columns; ++c) order[c] = c;
  for (std::size_t c = columns - 1; c > 0; --c) std::swap(order[c], order[source.take() % (c + 1)]);
  const std::string lineEnd = source.take() % 2 ? "\r\n" : "\n";

  std::string input = source.take() % 4 == 0 ? "\xEF\xBB\xBF" : "";
  for (std::size_t c = 0; c < columns; ++c) {
    if (c > 0) input += ",";
    const bool loanColumn = order[c] < 4;
    input += csvField(loanColumn ? writtenName(kNames[order[c]], source) : "x-" + source.text(),
                      source.take() % 4 == 0);
  }
  input += lineEnd;

  std::size_t line = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n')) + 1;
  std::string want = loantab::csvHeader(true);
  std::string wantErr;
  for (int records = 0; records < 12 && !source.empty(); ++records) {
    std::string record;
    const std::uint8_t kind = source.take() % 8;
    if (kind == 1) {
      record = ", ,\t,";
    } else if (kind != 0) {
      std::array<std::string, 4> texts;
      for (std::string& text : texts) text = source.text();
      for (std::size_t c = 0; c < columns; ++c) {
        if (c > 0) record += ",";
        record += csvField(order[c] < 4 ? texts[order[c]] : source.text(), source.take() % 4 == 0);
      }
      for (std::size_t empty = source.take() % 3; empty > 0; --empty) record += ",";
      const loantab::TermTexts terms = {texts[0], texts[1], texts[2], texts[3]};
      const std::string where = "loantab: line " + std::to_string(line) + ": ";
      const auto taken = loantab::termsFromTexts(terms);
      if (std::all_of(texts.begin(), texts.end(), isBlank)) {
        // a row of other columns only: nothing to compute
      } else if (const auto* refusal = std::get_if<std::string>(&taken)) {
        wantErr += where + *refusal + "\n";
      } else {
        try {
          want += loantab::csvRows(std::get<loantab::LoanTerms>(taken), line);
        } catch (const console::ConsoleError& error) {
          wantErr += where + console::errorMessage(error.code()) + "\n";
        }
      }
    }
    input += record + lineEnd;
    line += static_cast<std::size_t>(std::count(record.begin(), record.end(), '\n')) + 1;
  }

  const BatchRun run = runBatch(input, jobs);
  fuzz::check(run.out == want && run.err == wantErr && run.status == (wantErr.empty() ? 0 : 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned jobs = size % 2 == 0 ? 1 : 3;
  if (data[0] % 2 == 0) {
    checkRawBytes(std::string(reinterpret_cast<const char*>(data + 1), size - 1), jobs);
  } else {
    Source source(data + 1, size - 1);
    checkWrittenLoans(source, jobs);
  }
  return 0;
}
