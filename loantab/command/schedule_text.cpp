// The printout through the report on a quiet console, and the CSV and JSON from the figures.
#include "loantab/command/schedule_text.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>

#include "console/channel.hpp"
#include "console/command_line/data_text.hpp"
#include "console/console.hpp"
#include "console/cp437.hpp"
#include "console/quiet/buffer_printer.hpp"
#include "console/quiet/quiet_host.hpp"
#include "loantab/command/figures.hpp"
#include "loantab/printing.hpp"
#include "loantab/report.hpp"

namespace loantab {

namespace {

// Each row after the prefix, built in a buffer of its own and added at once. A figure is digits,
// a sign, a point and an exponent's letters, and a month a name: no field of a row needs quotes.
class CsvRows final : public FigureSink {
 public:
  CsvRows(std::string& out, std::string prefix) : out_(out), prefix_(std::move(prefix)) {}
  void summary(const SummaryFigures& figures) override { withExtras_ = figures.withExtras; }
  void row(const RowValues& row) override {
    std::array<char, kMostPrefixChars + kRowColumns.size() * (kMostFigureChars + 1)> line;
    char* p = std::copy(prefix_.begin(), prefix_.end(), line.data());
    for (const RowColumn& column : kRowColumns) {
      if (column.extrasOnly && !withExtras_) continue;
      p = putRowFigure(p, row, column);
      *p++ = ',';
    }
    p[-1] = '\n';
    out_.append(line.data(), static_cast<std::size_t>(p - line.data()));
  }
  void year(const YearFigures&) override {}

 private:
  static constexpr std::size_t kMostPrefixChars = 24;  // a 64-bit line number and its comma

  std::string& out_;
  std::string prefix_;
  bool withExtras_ = false;
};

// "name":value pairs of one JSON object, written at the end of a text.
class JsonObject {
 public:
  explicit JsonObject(std::string& out) : out_(out) { out_ += '{'; }
  void number(std::string_view name, std::string_view figure) {
    key(name);
    console::appendJsonNumber(out_, figure);
  }
  void text(std::string_view name, std::string_view value) {
    key(name);
    console::appendJsonString(out_, value);
  }
  void raw(std::string_view name, std::string_view json) {
    key(name);
    out_ += json;
  }
  /// The name of a value the caller writes next.
  void key(std::string_view name) {
    if (!first_) out_ += ',';
    first_ = false;
    console::appendJsonString(out_, name);
    out_ += ':';
  }
  void close() { out_ += '}'; }

 private:
  std::string& out_;
  bool first_ = true;
};

// The schedule's object written as it comes: the line, the summary and each row at once, the
// years gathered for their list behind the rows.
class JsonSchedule final : public FigureSink {
 public:
  JsonSchedule(std::string& out, std::optional<std::size_t> line) : out_(out), schedule_(out) {
    if (line) schedule_.raw("line", std::to_string(*line));
  }
  void summary(const SummaryFigures& s) override {
    schedule_.key("summary");
    JsonObject object(out_);
    object.number("amount", s.amount);
    object.number("annual_rate", s.annualRate);
    object.number("months", s.months);
    object.number("payment", s.payment);
    object.number("total_of_payments", s.totalOfPayments);
    object.number("total_interest", s.totalInterest);
    if (s.withExtras) {
      object.number("interest_saved", s.interestSaved);
      object.number("months_saved", s.monthsSaved);
    }
    withExtras_ = s.withExtras;
    object.close();
    schedule_.raw("rows", "[");
  }
  // A figure is already a JSON number: it starts with a digit or a minus sign. A month is a name
  // of letters, which needs no escapes. The row is built in a buffer of its own.
  void row(const RowValues& row) override {
    static const std::array<RowKey, kRowColumns.size()> keys = rowKeys();
    std::array<char, 1 + kRowColumns.size() * (kMostKeyChars + kMostFigureChars + 1)> text;
    char* p = text.data();
    if (anyRow_) *p++ = ',';
    anyRow_ = true;
    for (std::size_t i = 0; i < kRowColumns.size(); ++i) {
      if (kRowColumns[i].extrasOnly && !withExtras_) continue;
      std::memcpy(p, keys[i].text.data(), kMostKeyChars);
      p = putRowFigure(p + keys[i].size, row, kRowColumns[i]);
      if (kRowColumns[i].kind == RowColumn::Kind::month) *p++ = '"';
    }
    *p++ = '}';
    out_.append(text.data(), static_cast<std::size_t>(p - text.data()));
  }
  void year(const YearFigures& year) override {
    if (years_.size() > 1) years_ += ',';
    JsonObject object(years_);
    object.number("year", year.year);
    object.number("interest", year.interest);
    object.number("interest_to_date", year.interestToDate);
    object.close();
  }
  void close() {
    out_ += ']';
    years_ += ']';
    schedule_.raw("years", years_);
    schedule_.close();
    out_ += '\n';
  }

 private:
  // What comes before each figure of a row: the brace or the comma, the name, and the month's
  // opening quote; copied as a whole block.
  static constexpr std::size_t kMostKeyChars = 24;
  struct RowKey {
    std::array<char, kMostKeyChars> text{};
    std::size_t size = 0;
  };
  static std::array<RowKey, kRowColumns.size()> rowKeys() {
    std::array<RowKey, kRowColumns.size()> keys;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      std::string key = (i == 0 ? "{" : ",") + console::jsonString(kRowColumns[i].name) + ":";
      if (kRowColumns[i].kind == RowColumn::Kind::month) key += '"';
      keys[i].size = key.copy(keys[i].text.data(), kMostKeyChars);
    }
    return keys;
  }
  std::string& out_;
  JsonObject schedule_;
  bool withExtras_ = false;
  bool anyRow_ = false;
  std::string years_ = "[";
};

// The printout on a printer that keeps its bytes and where the sheets end.
void printOn(console::BufferPrinter& printer, LoanTerms terms, const LedgerMaker& makeLedger) {
  console::QuietHost host;
  console::Console console(host, printer, "LOANTAB");
  console::OutputChannel channel(console);
  channel.open("LPT1:");
  ChannelSteps steps(console, channel);
  Report report(console, steps, terms, makeLedger);
  PrintedPages pages(report);
  report.run(pages);
  channel.close();
}

}  // namespace

std::string printedBytes(LoanTerms terms, const LedgerMaker& makeLedger) {
  console::BufferPrinter printer;
  printOn(printer, terms, makeLedger);
  return printer.bytes();
}

std::vector<std::string> printedSheets(LoanTerms terms, const LedgerMaker& makeLedger) {
  console::BufferPrinter printer;
  printOn(printer, terms, makeLedger);
  std::vector<std::string> sheets;
  std::size_t start = 0;
  for (const std::size_t end : printer.sheetEnds()) {
    sheets.push_back(printer.bytes().substr(start, end - start));
    start = end;
  }
  sheets.push_back(printer.bytes().substr(start));
  return sheets;
}

std::string printedUtf8(const std::string& bytes) { return console::printerBytesToUtf8(bytes); }

std::string csvHeader(bool withLine, bool withExtras) {
  std::string header = withLine ? "line" : "";
  for (const RowColumn& column : kRowColumns) {
    if (column.extrasOnly && !withExtras) continue;
    if (!header.empty()) header += ',';
    header += column.name;
  }
  return header + "\n";
}

void appendCsvRows(std::string& out, const LoanTerms& terms, std::optional<std::size_t> line,
                   const LedgerMaker& makeLedger) {
  CsvRows rows(out, line ? std::to_string(*line) + "," : "");
  computeFigures(terms, rows, makeLedger);
}

std::string csvRows(const LoanTerms& terms, std::optional<std::size_t> line,
                    const LedgerMaker& makeLedger) {
  std::string out;
  appendCsvRows(out, terms, line, makeLedger);
  return out;
}

void appendJsonSchedule(std::string& out, const LoanTerms& terms, std::optional<std::size_t> line,
                        const LedgerMaker& makeLedger) {
  JsonSchedule schedule(out, line);
  computeFigures(terms, schedule, makeLedger);
  schedule.close();
}

std::string jsonSchedule(const LoanTerms& terms, std::optional<std::size_t> line,
                         const LedgerMaker& makeLedger) {
  std::string out;
  appendJsonSchedule(out, terms, line, makeLedger);
  return out;
}

}  // namespace loantab
