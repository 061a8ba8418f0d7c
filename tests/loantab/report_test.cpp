// The schedule report's lines around the year ends, the term limits and the second viewing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "tests/loantab/schedule_run.hpp"

namespace loantab {
namespace {

using testing::loanTerms;
using testing::ScheduleRun;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

// The printed lines from the first one that starts with the given text.
std::vector<std::string> linesFrom(const std::string& printout, const std::string& start,
                                   std::size_t count) {
  const std::vector<std::string> all = lines(printout);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].starts_with(start)) {
      return {all.begin() + static_cast<std::ptrdiff_t>(i),
              all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), i + count))};
    }
  }
  ADD_FAILURE() << "no line starts with \"" << start << "\"";
  return {};
}

std::string print(const LoanTerms& terms, int newSheets = 0) {
  ScheduleRun run;
  run.host.press("x" + std::string(static_cast<std::size_t>(newSheets), '\r'));
  run.run(terms);
  EXPECT_TRUE(run.backToMenu);
  return run.printout();
}

const std::string k21(21, ' ');

TEST(ReportTest, YearBlocksAtDecemberPayments) {
  struct Case {
    const char* firstMonth;
    std::vector<std::string> lines;  // from the December row on
  };
  const Case cases[] = {
      // From December: the year block right after row 1, then January of the next year.
      {"DEC",
       {"    1  DEC 1995  $      10.00   $      78.85   $       921.15  $        977.34", "",
        k21 + "INTEREST FOR   1995   =   $         10.00",
        k21 + "INTEREST TO DATE      =   $         10.00", k21,
        "    2  JAN 1996  $       9.21   $      79.64   $       841.51  $        888.49"}},
      // Ending in December: the year block, then the total with no partial year.
      {"JAN",
       {"   12  DEC 1995  $       0.88   $      87.97   $         0.00  $          0.00", "",
        k21 + "INTEREST FOR   1995   =   $         66.19",
        k21 + "INTEREST TO DATE      =   $         66.19", k21,
        k21 + "TOTAL INTEREST PAID  =    $         66.19", "", std::string(36, ' ') + " PAGE  1 "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstMonth);
    const std::string printout = print(loanTerms(Device::printer, 1000, 12, 12, c.firstMonth));
    EXPECT_EQ(linesFrom(printout, c.lines.front().substr(0, 15), c.lines.size()), c.lines);
  }
}

TEST(ReportTest, NegativeResidueShowsAsItsSize) {
  // 100000 at 9 % over 30 years ends 0.34 below zero; eight new sheets on the way.
  const std::string printout = print(loanTerms(Device::printer, 100000, 9, 360), 8);
  const std::vector<std::string> want = {
      "  360  JUN 2025  $       5.99   $     798.64   $         0.34  $          0.00",
  };
  EXPECT_EQ(linesFrom(printout, "  360  JUN 2025", 1), want);
  EXPECT_EQ(linesFrom(printout, " AMOUNT OF LOAN", 3),
            (std::vector<std::string>{
                " AMOUNT OF LOAN         $   100,000.00    ANNUAL INTEREST RATE            9.00%",
                " MONTHLY PAYMENT        $       804.62    NUMBER OF MONTHS              360",
                " DUE TO MATURITY       $    289,664.16    TOTAL INTEREST        $    189,664.14",
            }));
}

TEST(ReportTest, TermBelowOneWritesNoRows) {
  // The summary and the heads, then at once the end: the rule line has no filler after it.
  ScheduleRun run;
  run.host.press("x");
  run.run(loanTerms(Device::printer, 1000, 12, 0.5f));
  EXPECT_TRUE(run.backToMenu);
  const std::string printout = run.printout();
  EXPECT_TRUE(printout.ends_with("       ───────-")) << printout;
  EXPECT_EQ(run.host.waits().back().rowText(12).find("printing Complete"), 33u);
}

TEST(ReportTest, TermOfZeroOrLessEndsAfterTheSummary) {
  ScheduleRun run;
  run.host.press("x");
  run.run(loanTerms(Device::printer, 1000, 12, -12));
  EXPECT_EQ(run.status, 0);
  EXPECT_FALSE(run.backToMenu);
  const std::vector<std::string> printed = lines(run.printout());
  ASSERT_EQ(printed.size(), 8u);
  EXPECT_EQ(printed[6], "");  // the empty line that starts the heads
  EXPECT_EQ(printed[7], "");
}

TEST(ReportTest, SecondViewingRepeatsTheSchedule) {
  // 12 months from January on the screen: every row on a key, "y", every row again, then "n".
  ScheduleRun run;
  const std::string rowKeys(12, 'x');
  run.host.press(rowKeys + "y" + rowKeys + "n");
  run.run(loanTerms(Device::screen, 1000, 12, 12, "JAN", 1995));
  EXPECT_TRUE(run.backToMenu);
  const auto& waits = run.host.waits();
  ASSERT_EQ(waits.size(), 26u);  // 12 rows, the question, 12 rows, the question
  const std::string firstRow =
      "    1  JAN 1995  $      10.00   $      78.85   $       921.15  $        977.34  ";
  EXPECT_EQ(waits[1].rowText(10), firstRow);
  EXPECT_EQ(waits[14].rowText(10), firstRow);
  EXPECT_EQ(waits[14].rowText(11), std::string(80, ' '));
  // The rows, year block and closing lines come out the same both times.
  for (int row = 10; row <= 24; ++row) {
    EXPECT_EQ(waits[25].rowText(row), waits[12].rowText(row)) << row;
  }
}

}  // namespace
}  // namespace loantab
