// The printout through the report on a quiet console, and the CSV and JSON from the figures.
#include "loantab/command/schedule_text.hpp"

#include <array>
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

constexpr std::array<std::string_view, 9> kRowNames = {"number",  "month",    "year",
                                                       "payment", "interest", "principal",
                                                       "balance", "due",      "interest_to_date"};

std::array<const std::string*, 9> rowFields(const RowFigures& row) {
  return {&row.number,    &row.month,   &row.year, &row.payment,       &row.interest,
          &row.principal, &row.balance, &row.due,  &row.interestToDate};
}

class CsvRows final : public FigureSink {
 public:
  explicit CsvRows(std::string prefix) : prefix_(std::move(prefix)) {}
  void summary(const SummaryFigures&) override {}
  void row(const RowFigures& row) override {
    text_ += prefix_;
    const char* separator = "";
    for (const std::string* field : rowFields(row)) {
      text_ += separator;
      text_ += console::csvField(*field);
      separator = ",";
    }
    text_ += '\n';
  }
  void year(const YearFigures&) override {}
  std::string take() { return std::move(text_); }

 private:
  std::string prefix_;
  std::string text_;
};

// "name":value pairs of one JSON object.
class JsonObject {
 public:
  void number(std::string_view name, std::string_view figure) {
    add(name, console::jsonNumber(figure));
  }
  void text(std::string_view name, std::string_view value) {
    add(name, console::jsonString(value));
  }
  void raw(std::string_view name, std::string_view json) { add(name, json); }
  std::string close() { return text_ + "}"; }

 private:
  void add(std::string_view name, std::string_view json) {
    text_ += text_.size() > 1 ? "," : "";
    text_ += console::jsonString(name);
    text_ += ':';
    text_ += json;
  }
  std::string text_ = "{";
};

class JsonSchedule final : public FigureSink {
 public:
  void summary(const SummaryFigures& s) override {
    JsonObject object;
    object.number("amount", s.amount);
    object.number("annual_rate", s.annualRate);
    object.number("months", s.months);
    object.number("payment", s.payment);
    object.number("total_of_payments", s.totalOfPayments);
    object.number("total_interest", s.totalInterest);
    summary_ = object.close();
  }
  void row(const RowFigures& row) override {
    JsonObject object;
    const auto fields = rowFields(row);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (kRowNames[i] == "month") {
        object.text(kRowNames[i], *fields[i]);
      } else {
        object.number(kRowNames[i], *fields[i]);
      }
    }
    append(rows_, object.close());
  }
  void year(const YearFigures& year) override {
    JsonObject object;
    object.number("year", year.year);
    object.number("interest", year.interest);
    object.number("interest_to_date", year.interestToDate);
    append(years_, object.close());
  }
  std::string take(std::optional<std::size_t> line) {
    JsonObject object;
    if (line) object.raw("line", std::to_string(*line));
    object.raw("summary", summary_);
    object.raw("rows", rows_ + "]");
    object.raw("years", years_ + "]");
    return object.close() + "\n";
  }

 private:
  static void append(std::string& list, const std::string& item) {
    list += list.size() > 1 ? "," : "";
    list += item;
  }
  std::string summary_;
  std::string rows_ = "[";
  std::string years_ = "[";
};

// The printout on a printer that keeps its bytes and where the sheets end.
void printOn(console::BufferPrinter& printer, LoanTerms terms) {
  console::QuietHost host;
  console::Console console(host, printer, "LOANTAB");
  console::OutputChannel channel(console);
  channel.open("LPT1:");
  ChannelSteps steps(console, channel);
  Report report(console, steps, terms);
  PrintedPages pages(report);
  report.run(pages);
  channel.close();
}

}  // namespace

std::string printedBytes(LoanTerms terms) {
  console::BufferPrinter printer;
  printOn(printer, terms);
  return printer.bytes();
}

std::vector<std::string> printedSheets(LoanTerms terms) {
  console::BufferPrinter printer;
  printOn(printer, terms);
  std::vector<std::string> sheets;
  std::size_t start = 0;
  for (const std::size_t end : printer.sheetEnds()) {
    sheets.push_back(printer.bytes().substr(start, end - start));
    start = end;
  }
  sheets.push_back(printer.bytes().substr(start));
  return sheets;
}

std::string printedUtf8(const std::string& bytes) {
  // Line by line: the glyph table would show the line end codes as PC glyphs.
  std::string text;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    text += console::cp437ToUtf8(std::string_view(bytes).substr(start, end - start));
    text += '\n';
  }
  return text + console::cp437ToUtf8(std::string_view(bytes).substr(start));
}

std::string csvHeader(bool withLine) {
  std::string header = withLine ? "line" : "";
  for (const std::string_view name : kRowNames) {
    if (!header.empty()) header += ',';
    header += name;
  }
  return header + "\n";
}

std::string csvRows(const LoanTerms& terms, std::optional<std::size_t> line) {
  CsvRows rows(line ? std::to_string(*line) + "," : "");
  computeFigures(terms, rows);
  return rows.take();
}

std::string jsonSchedule(const LoanTerms& terms, std::optional<std::size_t> line) {
  JsonSchedule schedule;
  computeFigures(terms, schedule);
  return schedule.take(line);
}

}  // namespace loantab
