// The printed schedule, byte for byte, and the screen lines shown while it prints.
#include "loantab/printing.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/channel.hpp"
#include "console/program.hpp"
#include "loantab/report.hpp"
#include "tests/loantab/golden.hpp"
#include "tests/loantab/schedule_run.hpp"

namespace loantab {
namespace {

using testing::expectGolden;
using testing::loanTerms;
using testing::ScheduleRun;

// Prints a schedule of 1000 at 12 % from July 1995, pressing a key for the printer and Enter for
// every new sheet.
void printSchedule(ScheduleRun& run, float months, int newSheets) {
  run.host.press("x");
  for (int sheet = 0; sheet < newSheets; ++sheet) run.host.press("\r");
  run.run(loanTerms(Device::printer, 1000, 12, months));
}

TEST(PrintingTest, WholePrintouts) {
  struct Case {
    float months;
    int newSheets;
    const char* golden;
  };
  const Case cases[] = {
      {12, 0, "printout_12.txt"},       // one page, closing footer " PAGE  1 "
      {36, 0, "printout_36.txt"},       // a full first page that is also the last
      {37, 1, "printout_37.txt"},       // "PAGE  1 ", a new sheet, row 37 alone on page 2
      {120, 2, "printout_120.txt"},     // rows 1-36, 37-78, 79-120
      {12.5f, 0, "printout_12_5.txt"},  // no last payment: no closing lines, no footer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    ScheduleRun run;
    printSchedule(run, c.months, c.newSheets);
    EXPECT_TRUE(run.backToMenu);
    expectGolden(run.printout(), c.golden);
  }
}

TEST(PrintingTest, PagesAloneAreThePrintoutWithoutAPromptOrAKey) {
  // The report on the printed pages with nothing around them: no key is asked for, and the
  // bytes are those of the printer session.
  struct Case {
    float months;
    const char* golden;
  };
  for (const Case& c : {Case{37, "printout_37.txt"}, Case{120, "printout_120.txt"},
                        Case{12.5f, "printout_12_5.txt"}}) {
    SCOPED_TRACE(c.golden);
    console::HeadlessHost host;
    console::MemoryPrinter printer;
    console::Console console(host, printer, "LOANTAB");
    console::OutputChannel channel(console);
    ChannelSteps steps(console, channel);
    LoanTerms terms = loanTerms(Device::printer, 1000, 12, c.months);
    const int status = console::runProgram(console, [&](console::Console& on) {
      on.step([&] { channel.open("LPT1:"); });
      Report report(on, steps, terms);
      PrintedPages pages(report);
      report.run(pages);
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(host.waits().empty());
    expectGolden(printedUtf8(printer.bytes()), c.golden);
  }
}

TEST(PrintingTest, ScreenWhilePrinting) {
  ScheduleRun run;
  printSchedule(run, 37, 1);
  const auto& waits = run.host.waits();
  ASSERT_GE(waits.size(), 3u);
  // The printer-ready prompt, in the cleared window under the title box.
  EXPECT_EQ(waits[0].rowText(10),
            "                      Turn on printer and press any key                         ");
  // The new sheet after row 36: the last progress line has been cleared away.
  const auto& sheet = waits[1];
  EXPECT_EQ(sheet.rowText(10), std::string(80, ' '));
  EXPECT_EQ(sheet.rowText(11),
            "            Insert new sheet or advance paper to the top of next page           ");
  EXPECT_EQ(sheet.rowText(13),
            "                          and press ENTER to continue                           ");
  EXPECT_EQ(sheet.rowText(14).substr(0, 3), "   ");
  EXPECT_EQ(sheet.cursorRow, 14);
  EXPECT_EQ(sheet.cursorColumn, 3);
  // Completion: the progress line of the last row, then "printing Complete" for five seconds.
  const auto& done = waits.back();
  EXPECT_EQ(done.rowText(10),
            "                              printing month number  37                         ");
  EXPECT_EQ(done.rowText(11), std::string(80, ' '));
  EXPECT_EQ(done.rowText(12),
            "                                 printing Complete                              ");
  EXPECT_TRUE(run.backToMenu);
}

TEST(PrintingTest, KeysDuringPrintingAreSwallowedOnePerRow) {
  // 36 keys for the 36 rows of page 1 and one more: only that one reaches the new-sheet prompt.
  ScheduleRun run;
  run.host.press("x");
  run.host.type(std::string(36, 'a') + "z");
  run.host.press("\r");
  run.run(loanTerms(Device::printer, 1000, 12, 37));
  ASSERT_GE(run.host.waits().size(), 2u);
  EXPECT_EQ(run.host.waits()[1].rowText(14).substr(0, 4), "  z ");
  EXPECT_TRUE(run.backToMenu);
  ScheduleRun quiet;
  printSchedule(quiet, 37, 1);
  EXPECT_EQ(run.printout(), quiet.printout());
}

}  // namespace
}  // namespace loantab
