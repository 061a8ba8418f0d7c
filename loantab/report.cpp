// The schedule report and the sequence of one schedule. Each step below writes one part of a line
// to the channel, the unit a printer fault sends again; the device adds its own work at fixed
// points of the sequence.
#include "loantab/report.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include "loantab/rules.hpp"

namespace loantab {

using console::Ext;
using console::ItemEnding;
using console::OutputChannel;
using console::PrintItem;
using console::Single;

namespace {

constexpr const char* kKeyHint = "                    PRESS Q FOR MENU - DOWN ARROW TO SCROLL";
// The column where the year blocks and the closing lines begin, after this many blanks.
constexpr int kIndent = 21;

void writeText(StepWriter& steps, const std::string& text, ItemEnding ending) {
  steps.step([&](OutputChannel& channel) { channel.printText(text, ending); });
}

// The report's pictures, each parsed once, when the program starts.
struct Pictures {
  console::PictureSpec amount = console::parsePicture("$##,###,###.##");
  console::PictureSpec rate = console::parsePicture(" ##.##%");
  console::PictureSpec months = console::parsePicture("###");
  console::PictureSpec totals = console::parsePicture("$###,###,###.##");
  console::PictureSpec paymentNumber = console::parsePicture(" ####");
  console::PictureSpec monthName = console::parsePicture("  &&&");
  console::PictureSpec year = console::parsePicture("#####");
  console::PictureSpec interest = console::parsePicture("  $ ###,###.##");
  console::PictureSpec principal = console::parsePicture("   $ ###,###.##");
  console::PictureSpec balance = console::parsePicture("   $##,###,###.##");
  console::PictureSpec remainingDue = console::parsePicture("  $###,###,###.##");
};

const Pictures kPictures;

// A pictured item, formatted once: a step that is written again writes the same text.
void writeFormatted(StepWriter& steps, const console::ItemText& text, ItemEnding ending) {
  steps.step(
      [&text, ending](OutputChannel& channel) { channel.printPictured(text.view(), ending); });
}

void writePictured(StepWriter& steps, const console::PictureSpec& picture, const Amount& value,
                   ItemEnding ending) {
  console::ItemText text;
  formatAmount(picture, value, text);
  writeFormatted(steps, text, ending);
}

// A label in the column where the year block and the closing lines begin.
void writeIndented(StepWriter& steps, const char* label) {
  steps.step([&](OutputChannel& channel) {
    channel.spaces(kIndent);
    channel.printText(label);
  });
}

// One piece of a heads line: a text and the blanks written after it.
struct HeadsPiece {
  std::string text;
  std::size_t blanksAfter;
};

// A heads line as one text: each line starts in column 0 and stays inside the 80 columns, so the
// fit rule never moves a piece, and the one text leaves what its pieces and blanks would.
PrintItem headsLine(std::initializer_list<HeadsPiece> pieces) {
  std::string line;
  for (const HeadsPiece& piece : pieces) line.append(piece.text).append(piece.blanksAfter, ' ');
  return PrintItem(std::move(line));
}

// The three lines of the column heads, the same on every page: built once.
struct HeadsLines {
  PrintItem names;
  PrintItem units;
  PrintItem rules;  // 78 columns without a line end
};

const HeadsLines& headsLines() {
  static const HeadsLines lines{headsLine({{"  Pmt   ", 1},
                                           {"Date  ", 2},
                                           {"Interest Per ", 2},
                                           {"Principal Per", 6},
                                           {"Principal", 11},
                                           {"Due to", 0}}),
                                headsLine({{"  Num   ", 1},
                                           {"Due     ", 2},
                                           {"Payment     ", 3},
                                           {"Payment      ", 5},
                                           {"Balance ", 10},
                                           {"Maturity", 0}}),
                                headsLine({{"  " + rule(3) + "   ", 1},
                                           {rule(4) + "  ", 2},
                                           {rule(11) + "-  ", 1},
                                           {rule(13), 6},
                                           {rule(8) + "-", 10},
                                           {rule(7) + "-", 0}})};
  return lines;
}

void writeHeadsLine(StepWriter& steps, const PrintItem& line, ItemEnding ending) {
  steps.step([&](OutputChannel& channel) { channel.printText(line, ending); });
}

}  // namespace

void StepWriter::picturedLine(std::span<const std::string_view> pictured) {
  for (std::size_t i = 0; i < pictured.size(); ++i) {
    const ItemEnding ending = i + 1 == pictured.size() ? ItemEnding::lineEnd : ItemEnding::none;
    step([&](OutputChannel& channel) { channel.printPictured(pictured[i], ending); });
  }
}

void ChannelSteps::step(StepBody body) {
  console_.step([&] { body(channel_); });
}

void ChannelSteps::picturedLine(std::span<const std::string_view> pictured) {
  channel_.printPicturedLine(pictured);
}

// One pass over the payments as the report writes it: each payment's row between the device's
// hooks, then its year lines and, at the last payment, the total.
class Report::Pass final : public LedgerVisitor {
 public:
  Pass(Report& report, ReportDevice& device) : report_(report), device_(device) {}

  void payment(const LedgerRow& row) override {
    report_.rowsOnPage_ = Ext(report_.rowsOnPage_) + 1;
    device_.beforeRow(row);
    report_.writeScheduleRow(row);
    device_.afterRow();
    report_.writeExtra(row);
  }
  void yearEnded(const LedgerRow&, const YearTotals& year) override {
    report_.writeYearBlock(year);
  }
  void partialYear(const LedgerRow&, const YearTotals& year) override {
    report_.writeInterestFor(year);
  }
  void lastPayment(const LedgerRow&) override { report_.writeTotalInterestPaid(); }
  void afterPayment(const LedgerRow& row) override { device_.afterPayment(row); }

 private:
  Report& report_;
  ReportDevice& device_;
};

void Report::run(ReportDevice& device) {
  device.startUp();
  console_.printText("", ItemEnding::lineEnd);
  console_.clearWindow();
  ledger_ = scheduleLedger(terms_, makeLedger_);
  device.beforeSummary();
  writeSummaryBlock();
  console_.printText(kKeyHint, ItemEnding::lineEnd);
  device.afterKeyHint();
  writeColumnHeads(device);
  Pass pass(*this, device);
  do {
    ledger_->run(pass);
  } while (device.endOfPass());
}

void Report::writeSummaryBlock() {
  const LedgerSummary& summary = ledger_->summary();
  writeText(steps_, doubleLine(), ItemEnding::lineEnd);
  writeText(steps_, " AMOUNT OF LOAN         ", ItemEnding::none);
  writePictured(steps_, kPictures.amount, summary.amount, ItemEnding::none);
  writeText(steps_, "    ANNUAL INTEREST RATE          ", ItemEnding::none);
  writePictured(steps_, kPictures.rate, summary.annualRate, ItemEnding::lineEnd);
  writeText(steps_, " MONTHLY PAYMENT        ", ItemEnding::none);
  writePictured(steps_, kPictures.amount, summary.payment, ItemEnding::none);
  writeText(steps_, "    NUMBER OF MONTHS              ", ItemEnding::none);
  writePictured(steps_, kPictures.months, summary.months, ItemEnding::lineEnd);
  writeText(steps_, " DUE TO MATURITY       ", ItemEnding::none);
  writePictured(steps_, kPictures.totals, summary.totalOfPayments, ItemEnding::none);
  writeText(steps_, "    TOTAL INTEREST        ", ItemEnding::none);
  writePictured(steps_, kPictures.totals, summary.totalInterest, ItemEnding::lineEnd);
  if (summary.withExtras) writeSavings(summary);
  writeText(steps_, doubleLine(), ItemEnding::lineEnd);
}

// Laid out as the line above it: the label and amount, then the months at its right.
void Report::writeSavings(const LedgerSummary& summary) {
  writeText(steps_, " INTEREST SAVED        ", ItemEnding::none);
  writePictured(steps_, kPictures.totals, summary.interestSaved, ItemEnding::none);
  writeText(steps_, "    MONTHS SAVED                  ", ItemEnding::none);
  writePictured(steps_, kPictures.months, summary.monthsSaved, ItemEnding::lineEnd);
}

void Report::writeColumnHeads(ReportDevice& device) {
  writeText(steps_, "", ItemEnding::lineEnd);
  rowsOnPage_ = 0;
  pageNumber_ = Ext(pageNumber_) + 1;
  if (terms_.months <= 0) {
    console_.printText("", ItemEnding::lineEnd);
    console_.endProgram();
  }
  device.beforeHeads();
  const HeadsLines& heads = headsLines();
  writeHeadsLine(steps_, heads.names, ItemEnding::lineEnd);
  writeHeadsLine(steps_, heads.units, ItemEnding::lineEnd);
  // The body window or the printer's filler ends the rules' line.
  writeHeadsLine(steps_, heads.rules, ItemEnding::none);
  device.afterHeads();
}

// Each figure is an output step of its own, the last ending the line.
void Report::writeScheduleRow(const LedgerRow& row) {
  const auto month = static_cast<std::size_t>(row.monthIndex.value());
  std::array<console::ItemText, 7> texts;
  console::formatPicture(kPictures.paymentNumber, row.paymentNumber, texts[0]);
  console::formatPicture(kPictures.monthName, monthNames().at(month), texts[1]);
  console::formatPicture(kPictures.year, row.year, texts[2]);
  formatAmount(kPictures.interest, row.interest, texts[3]);
  formatAmount(kPictures.principal, row.principal, texts[4]);
  // A final balance a little below zero shows as the small amount it is.
  formatAmount(kPictures.balance, magnitude(row.balance), texts[5]);
  formatAmount(kPictures.remainingDue, row.due, texts[6]);
  std::array<std::string_view, texts.size()> pictured;
  for (std::size_t i = 0; i < texts.size(); ++i) pictured[i] = texts[i].view();
  steps_.picturedLine(pictured);
}

// A line of its own keeps the row within 80 columns; on paper it counts as a row of the page.
void Report::writeExtra(const LedgerRow& row) {
  if (!ledger_->summary().withExtras || isZero(row.extra)) return;
  rowsOnPage_ = Ext(rowsOnPage_) + 1;
  writeIndented(steps_, "EXTRA TO PRINCIPAL    =   ");
  writePictured(steps_, kPictures.totals, row.extra, ItemEnding::lineEnd);
}

void Report::writeInterestFor(const YearTotals& year) {
  writeText(steps_, "", ItemEnding::lineEnd);
  steps_.step([&](OutputChannel& channel) {
    channel.spaces(kIndent);
    channel.printText("INTEREST FOR  ");
    channel.printText(PrintItem::number(year.year));
    channel.printText("  =   ");
  });
  writePictured(steps_, kPictures.totals, year.interest, ItemEnding::lineEnd);
}

void Report::writeYearBlock(const YearTotals& year) {
  writeInterestFor(year);
  writeIndented(steps_, "INTEREST TO DATE      =   ");
  writePictured(steps_, kPictures.totals, year.interestToDate, ItemEnding::lineEnd);
  steps_.step([](OutputChannel& channel) {
    channel.spaces(kIndent);
    channel.printText("", ItemEnding::lineEnd);
  });
}

void Report::writeTotalInterestPaid() {
  writeIndented(steps_, "TOTAL INTEREST PAID  =    ");
  writePictured(steps_, kPictures.totals, ledger_->summary().totalInterest, ItemEnding::lineEnd);
}

}  // namespace loantab
