// The printed pages and the printer's prompts. Page footers and the filler go to the channel;
// prompts and the progress line go to the console.
#include "loantab/printing.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "console/decimal.hpp"
#include "loantab/back_to_menu.hpp"

namespace loantab {

using console::Ext;
using console::ItemEnding;
using console::OutputChannel;
using console::PrintItem;

namespace {

constexpr int kFirstPageRows = 36;
constexpr int kLaterPageRows = 42;

constexpr std::string_view kProgressLabel = "                              printing month number ";

void screenLineEnd(console::Console& console) { console.printText("", ItemEnding::lineEnd); }

}  // namespace

void PrintedPages::startUp() {
  if (prompts_) prompts_->startUp();
}

void PrintedPages::beforeRow(const LedgerRow& row) {
  if (prompts_) prompts_->showProgress(row);
  if (row.paymentNumber == 1) writeFiller();
}

void PrintedPages::afterRow() {
  if (prompts_) prompts_->afterRow();
}

void PrintedPages::afterPayment(const LedgerRow& row) {
  if (row.last) {
    writeFooter(" PAGE ");
    endJob();
    return;
  }
  const Ext pageRows = laterPages_ ? kLaterPageRows : kFirstPageRows;
  // A row with an extra line may step over the count.
  if (report_.rowsOnPage() < pageRows) return;
  writeFooter("PAGE ");
  report_.step([](OutputChannel& channel) { channel.endSheet(); });
  laterPages_ = true;
  if (prompts_) prompts_->awaitNewSheet();
  report_.writeColumnHeads(*this);
  writeFiller();
}

bool PrintedPages::endOfPass() {
  endJob();
  return false;
}

void PrintedPages::endJob() {
  report_.step([](OutputChannel& channel) { channel.finish(); });
  if (prompts_) prompts_->showComplete();
}

void PrintedPages::writeFiller() {
  report_.step([](OutputChannel& channel) { channel.printText("  "); });
}

// An empty line, then the page number under the middle of the page after the label.
void PrintedPages::writeFooter(const char* label) {
  report_.step([](OutputChannel& channel) { channel.printText("", ItemEnding::lineEnd); });
  report_.step([&](OutputChannel& channel) {
    channel.printText("", ItemEnding::zone);
    channel.spaces(22);
    channel.printText(label);
    channel.printText(PrintItem::number(report_.pageNumber()), ItemEnding::lineEnd);
  });
}

void PrinterPrompts::startUp() {
  console_.printText("                      Turn on printer and press any key",
                     ItemEnding::lineEnd);
  console_.waitKey();
}

void PrinterPrompts::afterRow() { console_.pollKeyBetweenSteps(); }

// The label and the month as two print items leave them: the window is cleared first, so both
// fit on its top row and go straight into the screen model, as one run of text.
void PrinterPrompts::showProgress(const LedgerRow& row) {
  console::Screen& screen = console_.screen();
  screen.lineEnd();
  screen.clearWindow();
  const std::string month = console::numberText(row.paymentNumber);
  std::array<char, console::kColumns> line;  // the label, the month and a blank: 60 at most
  char* end = std::copy(kProgressLabel.begin(), kProgressLabel.end(), line.begin());
  end = std::copy(month.begin(), month.end(), end);
  *end++ = ' ';
  screen.write({line.data(), static_cast<std::size_t>(end - line.data())});
  screen.lineEnd();
}

void PrinterPrompts::awaitNewSheet() {
  console_.clearWindow();
  screenLineEnd(console_);
  console_.spaces(12);
  static const PrintItem kInsertSheet = "Insert new sheet or advance paper to the top of next page";
  static const PrintItem kPressEnter = "and press ENTER to continue";
  console_.printText(kInsertSheet, ItemEnding::lineEnd);
  screenLineEnd(console_);
  console_.spaces(26);
  console_.printText(kPressEnter, ItemEnding::lineEnd);
  console_.inputText("  ");
}

void PrinterPrompts::showComplete() {
  screenLineEnd(console_);
  console_.printText("");
  console_.spaces(33);
  console_.printText("printing Complete", ItemEnding::lineEnd);
  console_.pause(5);
  restartAtMenu();
}

}  // namespace loantab
