// APRSEEK on the headless host: its screens, messages and the three ways out of its run-again
// prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/aprseek/aprseek.hpp"
#include "console/headless/headless_run.hpp"
#include "console/program.hpp"
#include "tests/calculators/screen_checks.hpp"
#include "tests/support/expect.hpp"

namespace aprseek {
namespace {

using calculators::expectColours;
using calculators::kOnGreen;
using calculators::kOnMagenta;
using calculators::kOnRed;
using calculators::Span;
using console::expectRows;
using console::waitingForKey;

// The box is 62 characters wide, so after ten blanks it covers columns 11 to 72, the same columns
// as the spans of kTitleColours.
const std::string kBoxIndent(10, ' ');
const std::vector<std::pair<int, std::string>> kTitle = {
    {1, ""},
    {2, kBoxIndent + "╔════════════════════════════════════════════════════════════╗"},
    {3, kBoxIndent + "║                         APRSEEK                            ║"},
    {4, kBoxIndent + "║                  INTEREST RATE CALCULATOR                  ║"},
    {5, kBoxIndent + "║                                                            ║"},
    {6, kBoxIndent + "║                                                            ║"},
    {7, kBoxIndent + "║                                                            ║"},
    {8, kBoxIndent + "╚════════════════════════════════════════════════════════════╝"},
    {9, ""},
    {10, ""},
};
const std::vector<Span> kTitleColours = {
    {2, 11, 72, kOnRed}, {3, 11, 72, kOnRed}, {4, 11, 72, kOnRed}, {5, 11, 72, kOnRed},
    {6, 11, 72, kOnRed}, {7, 11, 72, kOnRed}, {8, 11, 72, kOnRed},
};
// Thirty blanks and 17 characters put the entry at column 48. The payment prompt has the same
// length; the months prompt is one longer, so its entry starts at column 49.
const std::string kAmountPrompt = std::string(30, ' ') + "AMOUNT OF LOAN   ";
const std::string kPaymentPrompt = std::string(30, ' ') + "MONTHLY PAYMENT  ";
const std::string kMonthsPrompt = std::string(30, ' ') + "NUMBER OF MONTHS  ";
// These rows stay on the screen after the search, so finding them there later shows that the
// search was reached.
const std::vector<std::pair<int, std::string>> kWaitMessage = {
    {17, "                            INTEREST RATE BEING"},
    {18, "                            CALCULATED.  PLEASE WAIT..."},
};
const std::vector<std::pair<int, std::string>> kRunAgain = {
    {21, ""},
    {22, "                           PRESS SPACE BAR TO RUN AGAIN"},
    {23, "                                 PRESS ENTER TO END"},
    {24, ""},
};

// Row 20 with a rate found: the text from column 27, the rate as "##.##" shows it.
std::string rateRow(const char* shown) {
  // The rate must be given five characters wide, with a leading blank below 10. The text then
  // fills columns 27 to 57, the green span that the tests expect.
  return std::string(26, ' ') + " ANNUAL INTEREST RATE = " + shown + " %";
}

// The title box stays in place while entries and results are shown, so its spans go in front of
// those a test adds.
std::vector<Span> withTitle(std::vector<Span> spans) {
  spans.insert(spans.begin(), kTitleColours.begin(), kTitleColours.end());
  return spans;
}

// One run of the program on a host of its own. start gives the exit status if the program ends; a
// program left waiting at a prompt gives the result that waitingForKey recognises.
struct Aprseek : console::HeadlessRun {
  Aprseek() : HeadlessRun("APRSEEK") {}
  std::optional<int> start() { return run(aprseek::run); }
};

TEST(AprseekScreenTest, FirstScreenHasTheRedTitleBoxAndAsksAtColumn48) {
  Aprseek a;
  EXPECT_TRUE(waitingForKey(a.start()));
  const console::Snapshot& screen = a.host.screen();
  expectRows(screen, kTitle);
  expectRows(screen, {{11, kAmountPrompt}, {12, ""}});
  EXPECT_EQ(screen.cursorRow, 11);
  EXPECT_EQ(screen.cursorColumn, 48);
  expectColours(screen, kTitleColours);
}

TEST(AprseekScreenTest, RateFoundIsShownGreenThroughItsPicture) {
  Aprseek a;
  a.host.press("5000\r100\r60\r");
  EXPECT_TRUE(waitingForKey(a.start()));
  const console::Snapshot& screen = a.host.screen();
  expectRows(screen, kTitle);
  expectRows(screen, {{11, kAmountPrompt + "5000"},
                      {12, ""},
                      {13, kPaymentPrompt + "100"},
                      {14, ""},
                      {15, kMonthsPrompt + "60"},
                      {16, ""},
                      {19, ""},
                      {20, rateRow(" 7.42")}});
  expectRows(screen, kWaitMessage);
  expectRows(screen, kRunAgain);
  expectColours(screen, withTitle({{20, 27, 57, kOnGreen}}));
}

// The three entries are waiting before the first prompt appears. A prompt that emptied the
// keyboard first would lose them, and row 20 would show no rate.
TEST(AprseekScreenTest, EntriesAreTakenAsTypedAheadWithoutDraining) {
  Aprseek a;
  a.host.type("10000\r332.14\r36\r");
  EXPECT_TRUE(waitingForKey(a.start()));
  expectRows(a.host.screen(), {{20, rateRow("12.00")}});
}

// Twelve payments of 10 make 120, less than the 1000 lent, so no rate can exist. The empty row 17
// shows that the wait message was never written. The magenta runs to column 58, beyond the end of
// the text on all three rows.
TEST(AprseekScreenTest, PaymentTooSmallShowsThreeMagentaRowsWithoutSearching) {
  Aprseek a;
  a.host.press("1000\r10\r12\r");
  EXPECT_TRUE(waitingForKey(a.start()));
  const console::Snapshot& screen = a.host.screen();
  expectRows(screen, {{17, ""},
                      {18, std::string(25, ' ') + "  MONTHLY PAYMENT TOO SMALL TO"},
                      {19, std::string(25, ' ') + "   PAY OFF LOAN IN  12  MONTHS."},
                      {20, std::string(25, ' ') + "        PLEASE TRY AGAIN."}});
  expectRows(screen, kRunAgain);
  expectColours(
      screen,
      withTitle({{18, 26, 58, kOnMagenta}, {19, 26, 58, kOnMagenta}, {20, 26, 58, kOnMagenta}}));
}

TEST(AprseekScreenTest, OneRowMessagesOnRow20) {
  struct Case {
    const char* script;
    bool searched;  // the wait message stands above the message
    int column;
    const char* message;
  };
  // Paying 2000 after one month on 1000 is 100 % a month, far above the limit of 50 % a year. An
  // empty entry counts as 0. Of these cases 1e39 alone is turned down before the search, so rows
  // 17 and 18 stay empty.
  const Case cases[] = {
      {"1000\r2000\r1\r", true, 24, " OUT OF RANGE. APR GREATER THAN 50% "},
      {"0\r10\r12\r", true, 24, " OUT OF RANGE. APR GREATER THAN 50% "},
      {"q\r10\r12\r", true, 24, " OUT OF RANGE. APR GREATER THAN 50% "},  // a small q is 0
      // Three empty entries: months 0 and amount 0 would divide 0 by 0.
      {"\r\r\r", true, 22, " RATE CANNOT BE FOUND FOR THESE ENTRIES "},
      {"-5\r10\r\r", true, 22, " RATE CANNOT BE FOUND FOR THESE ENTRIES "},
      {"1e39\r10\r12\r", false, 22, " RATE CANNOT BE FOUND FOR THESE ENTRIES "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Aprseek a;
    a.host.press(c.script);
    EXPECT_TRUE(waitingForKey(a.start()));
    const console::Snapshot& screen = a.host.screen();
    if (c.searched) {
      expectRows(screen, kWaitMessage);
    } else {
      expectRows(screen, {{17, ""}, {18, ""}});
    }
    const std::string message = c.message;
    const std::string indent(static_cast<std::size_t>(c.column - 1), ' ');
    expectRows(screen, {{19, ""}, {20, indent + message}});
    expectRows(screen, kRunAgain);
    // The colour covers the message with its outer blanks: 36 characters from column 24 end at
    // column 59, and 40 from column 22 end at 61. The text is plain ASCII, so its size in bytes is
    // its width.
    const int last = c.column + static_cast<int>(message.size()) - 1;
    expectColours(screen, withTitle({{20, c.column, last, kOnMagenta}}));
  }
}

// The capital Q is taken at each of the three prompts. The title box goes too, so the run-again
// text stands on rows 2 and 3 instead of 22 and 23 and no coloured span is left.
TEST(AprseekScreenTest, QuitLetterClearsAndAsksToRunAgainOnRows2And3) {
  for (const char* script : {"Q\r", "1000\rQ\r", "1000\r100\rQ\r"}) {
    SCOPED_TRACE(script);
    Aprseek a;
    a.host.press(script);
    EXPECT_TRUE(waitingForKey(a.start()));
    const console::Snapshot& screen = a.host.screen();
    expectRows(screen, {{1, ""},
                        {2, "                           PRESS SPACE BAR TO RUN AGAIN"},
                        {3, "                                 PRESS ENTER TO END"}});
    for (int row = 4; row <= console::kRows; ++row) expectRows(screen, {{row, ""}});
    expectColours(screen);
  }
}

TEST(AprseekScreenTest, EnterSaysAuRevoirForTwoSeconds) {
  Aprseek a;
  // The last Enter answers the run-again prompt; the three before it end the entries.
  a.host.press("5000\r100\r60\r\r");
  EXPECT_EQ(a.start(), 0);
  const console::Snapshot& screen = a.host.screen();
  for (int row = 1; row <= console::kRows; ++row) {
    expectRows(screen, {{row, row == 12 ? std::string(34, ' ') + "AU REVOIR" : ""}});
  }
  expectColours(screen);
  // The last wait recorded is the pause itself, so its snapshot shows what stood on the screen
  // during it, and the time from there to the end of the run is its length, within 60 ms.
  const console::Snapshot& pause = a.host.waits().back();
  expectRows(pause, {{12, std::string(34, ' ') + "AU REVOIR"}});
  EXPECT_NEAR(static_cast<double>(a.host.nowMs() - pause.atMs), 2000.0, 60.0);
}

TEST(AprseekScreenTest, AnyOtherKeyEndsAtOnceTakingOneMoreWaitingKey) {
  Aprseek a;
  a.host.press("5000\r100\r60\rx");
  a.host.type("yz");
  EXPECT_EQ(a.start(), 0);
  EXPECT_EQ(a.console.pollKey(), "z");  // y went with x, z still waits
  // The screen stays as it stood at the run-again prompt.
  expectRows(a.host.screen(), {{20, rateRow(" 7.42")}});
  // The last wait was for the key at the prompt, so an equal screen means that nothing was drawn
  // after the key.
  calculators::expectSameScreen(a.host.screen(), a.host.waits().back());
}

// The first of the two runs ends in the three magenta rows of a payment too small. Comparing with
// a single run shows that the blank before the second 1000 starts from a clean screen, with no
// text or colour left over.
TEST(AprseekScreenTest, SpaceBarRunsAgainToTheSameResult) {
  Aprseek once;
  once.host.press("1000\r87.92\r12\r");
  EXPECT_TRUE(waitingForKey(once.start()));
  Aprseek twice;
  twice.host.press("1000\r10\r12\r 1000\r87.92\r12\r");
  EXPECT_TRUE(waitingForKey(twice.start()));
  expectRows(twice.host.screen(), {{20, rateRow("10.01")}});
  calculators::expectSameScreen(twice.host.screen(), once.host.screen());
}

TEST(AprseekScreenTest, CtrlCTypedDuringTheSearchStopsBeforeTheResult) {
  Aprseek a;
  // The Ctrl-C already waits behind the entries when the search begins, and it must take effect
  // before the rate is written.
  a.host.type("5000\r100\r60\r\x03");
  // Sent by the clock, late enough for the stop to be waiting for it. Without this key the run
  // would be left at that wait and would not return kBreakStatus.
  a.host.pressAt(60'000, "x");  // the key the stop waits for
  EXPECT_EQ(a.start(), console::kBreakStatus);
  expectRows(a.host.screen(), {{19, "*Break*"}, {21, "Hit any key to return to system"}});
}

}  // namespace
}  // namespace aprseek
