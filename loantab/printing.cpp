// The printer's steps of the schedule. Prompts and the progress line go to the console, in the
// window of rows 10-24 that the loan terms entry leaves; page footers go to the channel.
#include "loantab/printing.hpp"

#include "loantab/report.hpp"

namespace loantab {

using console::Ext;
using console::ItemEnding;
using console::OutputChannel;
using console::PrintItem;

namespace {

constexpr int kFirstPageRows = 36;
constexpr int kLaterPageRows = 42;

void screenLineEnd(Program& program) { program.console.printText("", ItemEnding::lineEnd); }

bool isLastPayment(const Program& program) {
  return program.schedule.paymentNumber >= program.terms.months;
}

// An empty line, then the page number under the middle of the page after the label.
void writeFooter(Program& program, const char* label) {
  outputStep(program, [](OutputChannel& channel) { channel.printText("", ItemEnding::lineEnd); });
  outputStep(program, [&](OutputChannel& channel) {
    channel.printText("", ItemEnding::zone);
    channel.spaces(22);
    channel.printText(label);
    channel.printText(PrintItem::number(program.pageNumber), ItemEnding::lineEnd);
  });
}

// Waits for a fresh sheet, then starts the next page with its heads.
void changePage(Program& program) {
  console::Console& console = program.console;
  console.clearWindow();
  screenLineEnd(program);
  console.spaces(12);
  console.printText("Insert new sheet or advance paper to the top of next page",
                    ItemEnding::lineEnd);
  screenLineEnd(program);
  console.spaces(26);
  console.printText("and press ENTER to continue", ItemEnding::lineEnd);
  program.laterPages = true;
  console.inputText("  ");
  writeColumnHeads(program);
  twoBlankFiller(program);
}

}  // namespace

void scheduleStartUp(Program& program) {
  if (program.terms.device == Device::printer) {
    program.console.printText("                      Turn on printer and press any key",
                              ItemEnding::lineEnd);
    program.console.waitKey();
  }
  screenLineEnd(program);
  program.console.clearWindow();
}

void progressLine(Program& program) {
  screenLineEnd(program);
  program.console.clearWindow();
  program.console.printText("                              printing month number ");
  program.console.printText(PrintItem::number(program.schedule.paymentNumber), ItemEnding::lineEnd);
}

void twoBlankFiller(Program& program) {
  outputStep(program, [](OutputChannel& channel) { channel.printText("  "); });
}

void closingPageFooter(Program& program) { writeFooter(program, " PAGE "); }

void pagingStep(Program& program) {
  const Ext pageRows = program.laterPages ? kLaterPageRows : kFirstPageRows;
  const bool pageFull = program.rowsOnPage == pageRows;
  if (!isLastPayment(program) && pageFull) writeFooter(program, "PAGE ");
  if (isLastPayment(program)) completion(program);
  if (pageFull) changePage(program);
}

void completion(Program& program) {
  console::Console& console = program.console;
  // Complete only once the printer has taken the whole printout.
  console.step([&] { program.channel.finish(); });
  screenLineEnd(program);
  console.printText("");
  console.spaces(33);
  console.printText("printing Complete", ItemEnding::lineEnd);
  console.pause(5);
  restartAtMenu();
}

void discardKey(Program& program) { program.console.pollKey(); }

}  // namespace loantab
