// PREPAYR on the headless host: its screen, the green result, its messages, the farewell and the
// run-again prompt that ignores every key but three.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/prepayr/prepayr.hpp"
#include "console/headless/headless_run.hpp"
#include "console/program.hpp"
#include "tests/calculators/screen_checks.hpp"
#include "tests/support/expect.hpp"

namespace prepayr {
namespace {

using calculators::expectBlankBlue;
using calculators::expectColours;
using calculators::kOnGreen;
using calculators::kOnRed;
using console::expectRows;
using console::waitingForKey;

// Objects at namespace scope are initialized from top to bottom within a file, so these two must
// stay above the tables built from them. Sixteen blanks put the box's left edge at column 17, and
// 22 blanks start the questions at column 23.
const std::string kBox(16, ' ');
const std::string kQuestion(22, ' ');
const std::vector<std::pair<int, std::string>> kHeading = {
    {1, ""},
    {2, "                             RULE OF 78'S CALCULATOR"},
    {3, ""},
    {4, kBox + "╔══════════════════════════════════════════════╗"},
    {5, kBox + "║   Banks sometimes use the rule of 78's to    ║"},
    {6, kBox + "║  calculate the amount of interest to rebate  ║"},
    {7, kBox + "║        when a loan is paid off early.        ║"},
    {8, kBox + "║  This method is usually used for short-term  ║"},
    {9, kBox + "║  notes where the interest is the addon type. ║"},
    {10, kBox + "╚══════════════════════════════════════════════╝"},
    {11, ""},
    {12, kQuestion + "NUMBER OF MONTHLY PAYMENTS"},
};
// Both rows are 22 blanks and 34 characters long, which puts the answer at column 57. A test
// appends the typed entry to get the full row.
const std::string kPaymentsRow = kQuestion + "SPECIFIED IN CONTRACT.............";
const std::string kPayoffRow = kQuestion + "THE LOAN IS PAID OFF EARLY........";
const std::vector<std::pair<int, std::string>> kRunAgain = {
    {21, ""},
    {22, "                         PRESS SPACE BAR TO RUN AGAIN"},
    {23, "                             PRESS ENTER TO QUIT"},
    {24, ""},
};

// The tests queue their keys on the host before calling start(). A run that ended is compared with
// its exit status, and one left standing at a prompt is recognized by waitingForKey.
struct Prepayr : console::HeadlessRun {
  Prepayr() : HeadlessRun("PREPAYR") {}
  std::optional<int> start() { return run(prepayr::run); }
};

TEST(PrepayrScreenTest, FirstScreenAsksAfterTheDotsAtColumn57) {
  Prepayr p;
  EXPECT_TRUE(waitingForKey(p.start()));
  const console::Snapshot& screen = p.host.screen();
  expectRows(screen, kHeading);
  expectRows(screen, {{13, kPaymentsRow}, {14, ""}});
  EXPECT_EQ(screen.cursorRow, 13);
  EXPECT_EQ(screen.cursorColumn, 57);
  expectColours(screen);
}

// The number keeps the blank in front that stands for a plus sign and the blank behind it, and
// trailing zeros are dropped, so 57 has no decimals. A payoff month of -1 is accepted and gives 91
// / 78, more than the whole interest.
TEST(PrepayrScreenTest, PercentStandsGreenBeforeItsText) {
  struct Case {
    const char* payments;
    const char* payoff;
    const char* percent;
  };
  const Case cases[] = {{"12", "3", " 57.69 "}, {"24", "6", " 57 "}, {"12", "-1", " 116.67 "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    Prepayr p;
    p.host.press(std::string(c.payments) + "\r" + c.payoff + "\r");
    EXPECT_TRUE(waitingForKey(p.start()));
    const console::Snapshot& screen = p.host.screen();
    expectRows(screen, kHeading);
    const std::string result = std::string(c.percent) + "PERCENT OF THE TOTAL INTEREST";
    expectRows(screen, {{13, kPaymentsRow + c.payments},
                        {14, ""},
                        {15, kQuestion + "NUMBER FOR THE MONTH IN WHICH"},
                        {16, kPayoffRow + c.payoff},
                        {17, ""},
                        {18, std::string(22, ' ') + result},
                        {19, ""},
                        {20, std::string(31, ' ') + "SHOULD BE REBATED"}});
    expectRows(screen, kRunAgain);
    // Spans count columns from 1 and include both ends. For " 57.69 " the result is 7 + 29 = 36
    // characters, so green runs from column 23 to 58 and covers the number's leading blank too.
    expectColours(
        screen, {{18, 23, 22 + static_cast<int>(result.size()), kOnGreen}, {20, 32, 48, kOnGreen}});
  }
}

// An empty first entry counts as 0 and does not quit. Both questions are still asked before the
// message: if the second Enter of the first script reached the run-again prompt instead, it would
// end the program and waitingForKey would fail.
TEST(PrepayrScreenTest, EntriesItCannotSumGetARedMessage) {
  struct Case {
    const char* script;
    int column;
    std::string message;
  };
  const Case cases[] = {
      {"\r\r", 23, "NUMBER OF PAYMENTS MUST BE AT LEAST 1"},  // an empty first entry
      {"-12\r3\r", 23, "NUMBER OF PAYMENTS MUST BE AT LEAST 1"},
      {"16777216\r3\r", 27, "ENTRIES TOO LARGE TO COMPUTE"},
      {"12\r-1e9\r", 27, "ENTRIES TOO LARGE TO COMPUTE"},
      {"1e39\r3\r", 27, "ENTRIES TOO LARGE TO COMPUTE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Prepayr p;
    p.host.press(c.script);
    EXPECT_TRUE(waitingForKey(p.start()));
    const console::Snapshot& screen = p.host.screen();
    expectRows(screen, {{17, ""},
                        {18, std::string(static_cast<std::size_t>(c.column - 1), ' ') + c.message},
                        {19, ""},
                        {20, std::string(31, ' ') + "PLEASE TRY AGAIN"}});
    expectRows(screen, kRunAgain);
    // The last red column is start + length - 1. The 37 characters from column 23 end at 59, and
    // the 28 from column 27 end at 54.
    expectColours(screen,
                  {{18, c.column, c.column + static_cast<int>(c.message.size()) - 1, kOnRed},
                   {20, 32, 47, kOnRed}});
  }
}

// The scripts cover four ways out: Q at either question, then Enter and Q at the run-again prompt.
TEST(PrepayrScreenTest, GoodbyeShowsHastaLaVistaForThreeSecondsThenABlankBlueScreen) {
  const char* const scripts[] = {"Q\r", "12\rQ\r", "12\r3\r\r", "12\r3\rQ"};
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    Prepayr p;
    p.host.press(script);
    EXPECT_EQ(p.start(), 0);
    // The farewell is the last screen the program waits on. The blank screen that follows is left
    // by the exit itself, so it is read from host.screen() instead.
    const console::Snapshot& pause = p.host.waits().back();
    for (int row = 1; row <= console::kRows; ++row) {
      expectRows(pause, {{row, row == 12 ? std::string(32, ' ') + "HASTA LA VISTA" : ""}});
    }
    // The pause is measured on the host's clock and may be off by up to 60 ms either way.
    EXPECT_NEAR(static_cast<double>(p.host.nowMs() - pause.atMs), 3000.0, 60.0);
    expectBlankBlue(p.host.screen());
  }
}

// The lowercase q is among the ignored keys here, although a capital Q quits at this same prompt.
// The result must still stand after all four keys.
TEST(PrepayrScreenTest, RunAgainPromptIgnoresOtherKeys) {
  Prepayr p;
  p.host.press("12\r3\rxq\x1b");
  p.host.pressKey(console::keys::down);
  EXPECT_TRUE(waitingForKey(p.start()));
  expectRows(p.host.screen(),
             {{18, std::string(22, ' ') + " 57.69 PERCENT OF THE TOTAL INTEREST"}});
  expectRows(p.host.screen(), kRunAgain);
}

// The blank before 36 answers the run-again prompt. Sums kept from the first run would give (45 +
// 300) / (78 + 666), or 46.37, instead of 300 / 666.
TEST(PrepayrScreenTest, SpaceBarRunsAgainWithTheSumsFromZero) {
  Prepayr once;
  once.host.press("36\r12\r");
  EXPECT_TRUE(waitingForKey(once.start()));
  Prepayr twice;
  twice.host.press("12\r3\r 36\r12\r");
  EXPECT_TRUE(waitingForKey(twice.start()));
  expectRows(twice.host.screen(),
             {{18, std::string(22, ' ') + " 45.05 PERCENT OF THE TOTAL INTEREST"}});
  calculators::expectSameScreen(twice.host.screen(), once.host.screen());
}

// Ctrl+C ends the run with its own status rather than the 0 of a normal quit, and shows the stop's
// message in place of the farewell.
TEST(PrepayrScreenTest, CtrlCAtTheRunAgainPromptStops) {
  Prepayr p;
  p.host.press("12\r3\r\x03");
  p.host.pressAt(60'000, "x");  // the key the stop waits for
  EXPECT_EQ(p.start(), console::kBreakStatus);
  // Written on row 24, then scrolled up by the stop's two line ends; the screen as the stop waits.
  expectRows(p.host.waits().back(),
             {{22, "*Break*"}, {23, ""}, {24, "Hit any key to return to system"}});
}

}  // namespace
}  // namespace prepayr
