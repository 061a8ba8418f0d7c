// QUIKPMT on the headless host: its screens, its quits and the ways out of its run-again prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calculators/quikpmt/quikpmt.hpp"
#include "console/headless/headless_run.hpp"
#include "console/program.hpp"
#include "tests/calculators/screen_checks.hpp"
#include "tests/support/expect.hpp"

namespace quikpmt {
namespace {

using calculators::expectBlankBlue;
using calculators::expectColours;
using console::expectRows;
using console::waitingForKey;

// Must stay above the prompts, which are built from it during initialization. Each prompt fills 28
// columns after the 21 blanks, counting the leading sign as one column, so the entries line up at
// column 50.
const std::string kIndent(21, ' ');
const std::string kAmountPrompt = kIndent + "≡ Amount Financed        $  ";
const std::string kMonthsPrompt = kIndent + "≡ Time In Months            ";
const std::string kRatePrompt = kIndent + "≡ Annual Percentage Rate    ";

const std::vector<std::pair<int, std::string>> kTitle = {
    {1, ""},
    {2, std::string(21, ' ') + "╔════════════════════════════════════╗"},
    {3, std::string(21, ' ') + "║o    MONTHLY PAYMENT CALCULATOR    o║"},
    {4, std::string(21, ' ') + "╚════════════════════════════════════╝"},
    {5, ""},
    {6, ""},
};
// The two blank rows are part of the check: they show that nothing is written between the interest
// on row 13 and the prompt on row 16.
const std::vector<std::pair<int, std::string>> kRunAgain = {
    {14, ""},
    {15, ""},
    {16, "                           Press SPACE BAR to run again"},
    {17, "                               Press ENTER to end"},
};

// Holds one run on its own host. Tests that need several runs build a new object for each, so keys
// and recorded waits are not shared.
struct Quikpmt : console::HeadlessRun {
  Quikpmt() : HeadlessRun("QUIKPMT") {}
  std::optional<int> start() { return run(quikpmt::run); }
};

TEST(QuikpmtScreenTest, FirstScreenAsksForTheAmountAtColumn50) {
  Quikpmt q;
  EXPECT_TRUE(waitingForKey(q.start()));
  const console::Snapshot& screen = q.host.screen();
  expectRows(screen, kTitle);
  expectRows(screen, {{7, kAmountPrompt}, {8, ""}});
  EXPECT_EQ(screen.cursorRow, 7);
  EXPECT_EQ(screen.cursorColumn, 50);
  EXPECT_TRUE(screen.cursorVisible);
  expectColours(screen);
}

// A positive number has a blank where the minus sign would stand, and a negative one puts its sign
// there, so the digits begin at the same column. Whole and short results drop trailing zeros: 12
// payments of 105.5 make 1266, and the interest is shown as 66.
TEST(QuikpmtScreenTest, ResultRowsShowNumbersInTheirPlainForm) {
  struct Case {
    const char* amount;
    const char* months;
    const char* rate;
    const char* payment;
    const char* interest;
  };
  const Case cases[] = {
      {"10000", "36", "12", " 332.14 ", " 1957.04 "},
      {"1200", "12", "10", " 105.5 ", " 66 "},
      {"-10000", "36", "12", "-332.14 ", "-1957.04 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    Quikpmt q;
    q.host.press(std::string(c.amount) + "\r" + c.months + "\r" + c.rate + "\r");
    EXPECT_TRUE(waitingForKey(q.start()));
    const console::Snapshot& screen = q.host.screen();
    expectRows(screen, kTitle);
    expectRows(screen, {
                           {7, kAmountPrompt + c.amount},
                           {8, kMonthsPrompt + c.months},
                           {9, kRatePrompt + c.rate},
                           {10, ""},
                           {11, kIndent + "» MONTHLY PAYMENT IS:  $" + c.payment},
                           {12, ""},
                           {13, kIndent + "» TOTAL INTEREST IS:        $" + c.interest},
                       });
    expectRows(screen, kRunAgain);
    EXPECT_EQ(screen.cursorRow, 18);
    EXPECT_FALSE(screen.cursorVisible);
    expectColours(screen);
  }
}

// All three failures give the same message on row 11, where the payment would be, and leave the
// interest row blank. A rate of -1200 makes 1 + rate / 1200 zero, and -2400 makes it -1, whose
// even power of 1 leaves a zero divisor. The program goes on to the run-again prompt instead of
// ending.
TEST(QuikpmtScreenTest, TermsWithoutAPaymentGetAMessageAndTheRunAgainPrompt) {
  const char* const scripts[] = {
      "1000\r12\r-1200\r",  // no real power
      "1e39\r12\r10\r",     // beyond the single range
      "1000\r12\r-2400\r",  // the factor would divide by zero
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    Quikpmt q;
    q.host.press(script);
    EXPECT_TRUE(waitingForKey(q.start()));
    expectRows(q.host.screen(), {{10, ""},
                                 {11, kIndent + "» NO PAYMENT CAN BE FIGURED FOR THESE TERMS"},
                                 {12, ""},
                                 {13, ""}});
    expectRows(q.host.screen(), kRunAgain);
  }
}

// An empty entry, letters and a figure of 0 quit alike, at any of the three questions. An entry of
// 1e-50 lies below the smallest single and ends the run just as 0 does.
TEST(QuikpmtScreenTest, QuitLetterOrZeroEndsAtOnceOnABlankBlueScreen) {
  struct Case {
    const char* script;
    std::size_t keysLeft;  // the entries that were not asked for
  };
  const Case cases[] = {
      {"Q\r36\r", 3},         {"\r36\r", 3},        {"0\r36\r", 3},        {"1000\rq\r12\r", 3},
      {"1000\rabc\r12\r", 3}, {"1000\r36\rQ\r", 0}, {"1000\r36\r$5\r", 0}, {"1000\r36\r1e-50\r", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Quikpmt q;
    q.host.press(c.script);
    EXPECT_EQ(q.start(), 0);
    // Shows that the program stopped at the quitting entry. After "Q" and Enter, the keys 3, 6 and
    // Enter remain, so 3 are left; a quit at the last question leaves none.
    EXPECT_EQ(q.host.keysLeft(), c.keysLeft);
    expectBlankBlue(q.host.screen());
  }
}

// Keys given with type() arrive before the question is asked, while those given with press()
// answer it. If the early 555 or 9 were kept, the amount or the rate on the screen would differ.
TEST(QuikpmtScreenTest, KeysTypedAheadOfAnEntryAreDiscarded) {
  Quikpmt q;
  q.host.type("555\r");
  q.host.press("10000\r36\r");
  q.host.type("9\r");
  q.host.press("12\r");
  EXPECT_TRUE(waitingForKey(q.start()));
  expectRows(q.host.screen(), {{7, kAmountPrompt + "10000"},
                               {8, kMonthsPrompt + "36"},
                               {9, kRatePrompt + "12"},
                               {11, kIndent + "» MONTHLY PAYMENT IS:  $ 332.14"}});
}

// This prompt treats the down arrow and Escape like Enter, unlike PREPAYR's, which ignores both.
TEST(QuikpmtScreenTest, AnyKeyButTheSpaceBarEndsOnABlankBlueScreen) {
  const console::Key keys[] = {console::keys::enter, "x", console::keys::escape,
                               console::keys::down};
  for (const console::Key& key : keys) {
    Quikpmt q;
    q.host.press("10000\r36\r12\r");
    q.host.pressKey(key);
    EXPECT_EQ(q.start(), 0);
    expectBlankBlue(q.host.screen());
  }
}

// The run-again prompt does not discard waiting keys as the entries do. If it did, the x would be
// lost and the run would stand at the prompt instead of returning 0.
TEST(QuikpmtScreenTest, KeyTypedAheadOfTheRunAgainPromptIsItsAnswer) {
  Quikpmt q;
  q.host.press("10000\r36\r12\r");
  q.host.type("x");
  EXPECT_EQ(q.start(), 0);
  expectBlankBlue(q.host.screen());
}

// The first run uses other figures, so any text or value left over from it would show up in the
// comparison with a program that ran only once.
TEST(QuikpmtScreenTest, SpaceBarRunsAgainFromAClearedScreenToTheSameResult) {
  Quikpmt once;
  once.host.press("10000\r12\r4.5\r");
  EXPECT_TRUE(waitingForKey(once.start()));

  Quikpmt twice;
  // The blank that ends this script is the space bar pressed at the run-again prompt.
  twice.host.press("1000\r48\r18\r ");
  twice.host.press("10000\r12\r4.5\r");
  EXPECT_TRUE(waitingForKey(twice.start()));
  // The wait after the run-again prompt is the second run's first entry, on a fresh screen.
  const std::vector<console::Snapshot>& waits = twice.host.waits();
  const auto prompt = std::find_if(waits.begin(), waits.end(), [](const console::Snapshot& s) {
    return s.rowText(16).find("SPACE BAR") != std::string::npos;
  });
  ASSERT_LT(prompt + 1, waits.end());
  expectRows(*(prompt + 1), kTitle);
  // The blank rows are those where the first run had its second question, both results and the
  // prompt, so they prove that the screen was cleared before the title was drawn again.
  expectRows(*(prompt + 1), {{7, kAmountPrompt}, {8, ""}, {11, ""}, {13, ""}, {16, ""}, {17, ""}});
  expectRows(twice.host.screen(), {{11, kIndent + "» MONTHLY PAYMENT IS:  $ 853.78"},
                                   {13, kIndent + "» TOTAL INTEREST IS:        $ 245.36"}});
  calculators::expectSameScreen(twice.host.screen(), once.host.screen());
}

// At the run-again prompt the message appears at the cursor, on row 18. Typed ahead, Ctrl+C takes
// effect even behind another key and before the amount is asked for: row 7 holds only the message,
// not the amount prompt.
TEST(QuikpmtScreenTest, CtrlCStopsBetweenSteps) {
  constexpr std::int64_t kLater = 60'000;  // well after the stop's message is up
  Quikpmt atPrompt;
  atPrompt.host.press("10000\r36\r12\r\x03");
  atPrompt.host.pressAt(kLater, "x");  // the key the stop waits for
  EXPECT_EQ(atPrompt.start(), console::kBreakStatus);
  expectRows(atPrompt.host.screen(), {{18, "*Break*"}, {20, "Hit any key to return to system"}});

  Quikpmt typedAhead;
  typedAhead.host.type("1\x03");
  typedAhead.host.pressAt(kLater, "x");
  EXPECT_EQ(typedAhead.start(), console::kBreakStatus);
  expectRows(typedAhead.host.screen(), {{7, "*Break*"}});
}

}  // namespace
}  // namespace quikpmt
