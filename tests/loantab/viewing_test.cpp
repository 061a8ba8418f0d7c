// A schedule viewed on the screen: the fixed summary and heads, one row per key in the scrolling
// body, the keys that leave, and the end of the viewing. The loan is 1000 at 12 % over 12 months
// from July 1995.
#include "loantab/viewing.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/loantab/golden.hpp"
#include "tests/loantab/scenario.hpp"

namespace loantab::testing {
namespace {

namespace keys = console::keys;
using Rows = std::vector<std::pair<int, std::string>>;

// Right-aligns a text in a field of the given width.
std::string right(const std::string& text, int width) {
  // The width must be at least the text's size: a negative count would turn into a huge
  // std::string length in blanks. Sizes are bytes, so the text must be plain ASCII to line up.
  return blanks(width - static_cast<int>(text.size())) + text;
}

// The field widths add up to 78 columns, from the 5 for the number to the 14 for the amount due;
// expectRows pads the last two with blanks.
std::string scheduleRow(int k, const std::string& date, const std::string& interest,
                        const std::string& principal, const std::string& balance,
                        const std::string& due) {
  return right(std::to_string(k), 5) + "  " + date + "  $ " + right(interest, 10) + "   $ " +
         right(principal, 10) + "   $" + right(balance, 13) + "  $" + right(due, 14);
}

// Every figure is rounded for display on its own, so cents cannot be rederived from neighbouring
// rows: row 9's 261.30 less 86.24 gives 175.06, yet row 10 shows 175.07.
const std::vector<std::string> kRows{
    scheduleRow(1, "JUL 1995", "10.00", "78.85", "921.15", "977.34"),
    scheduleRow(2, "AUG 1995", "9.21", "79.64", "841.51", "888.49"),
    scheduleRow(3, "SEP 1995", "8.42", "80.43", "761.08", "799.64"),
    scheduleRow(4, "OCT 1995", "7.61", "81.24", "679.84", "710.79"),
    scheduleRow(5, "NOV 1995", "6.80", "82.05", "597.79", "621.94"),
    scheduleRow(6, "DEC 1995", "5.98", "82.87", "514.92", "533.09"),
    scheduleRow(7, "JAN 1996", "5.15", "83.70", "431.22", "444.24"),
    scheduleRow(8, "FEB 1996", "4.31", "84.54", "346.68", "355.40"),
    scheduleRow(9, "MAR 1996", "3.47", "85.38", "261.30", "266.55"),
    scheduleRow(10, "APR 1996", "2.61", "86.24", "175.07", "177.70"),
    scheduleRow(11, "MAY 1996", "1.75", "87.10", "87.97", "88.85"),
    scheduleRow(12, "JUN 1996", "0.88", "87.97", "0.00", "0.00"),
};

// The text fills columns 18 to 62, and the cursor waits in column 64, after one blank.
const std::string kYearQuestion = blanks(17) + "Do you want to view the same data again - y/n";

// Only queues keys on the host; the program sees them once run() is called, so the keys for the
// viewing must be queued after these.
void enterTheLoan(Scenario& s) { enterLoan(s, "1000", "12", "12", "JUL 1995"); }
void pressDown(Scenario& s, int times) {
  for (int i = 0; i < times; ++i) s.host.pressKey(keys::down);
}

// Rows 1-9: the summary and key hint in bright white on red, the heads on blue.
void expectFixedRows(const console::Snapshot& screen) {
  // Texts are measured in screen columns and not in bytes, so 80 box glyphs fill a row exactly
  // although each takes three bytes in UTF-8.
  expectRows(
      screen,
      {
          {1, repeat("═", 80)},
          {2, " AMOUNT OF LOAN         $     1,000.00    ANNUAL INTEREST RATE           12.00%"},
          {3, " MONTHLY PAYMENT        $        88.85    NUMBER OF MONTHS               12"},
          {4, " DUE TO MATURITY       $      1,066.19    TOTAL INTEREST        $         66.19"},
          {5, repeat("═", 80)},
          {6, "                    PRESS Q FOR MENU - DOWN ARROW TO SCROLL"},
          {7, "  Pmt    Date    Interest Per   Principal Per      Principal           Due to"},
          {8, "  Num    Due       Payment        Payment           Balance           Maturity"},
          {9, "  ───    ────    ───────────-   ─────────────      ────────-          ───────-"},
      });
  // The attribute is compared over all 80 cells, so the colour must also cover the blanks after a
  // short text such as the key hint.
  for (int row = 1; row <= 6; ++row) EXPECT_EQ(screen.rowAttrs(row), attrRow(0x4F)) << row;
  for (int row = 7; row <= 9; ++row) EXPECT_EQ(screen.rowAttrs(row), attrRow(0x1F)) << row;
}

// Rows 10-25 from the first given text on; rows after the texts are blank.
void expectBody(const console::Snapshot& screen, const std::vector<std::string>& texts) {
  Rows rows;
  for (int row = 10; row <= 25; ++row) {
    // The first text belongs to row 10. Sixteen rows are compared, so a 15-line text ends on row
    // 24 and row 25 must be blank.
    const auto index = static_cast<std::size_t>(row - 10);
    rows.emplace_back(row, index < texts.size() ? texts[index] : "");
    EXPECT_EQ(screen.rowAttrs(row), attrRow(0x1F)) << row;
  }
  expectRows(screen, rows);
}

// The last 15 lines of the whole pass, as the body shows them at the end question.
std::vector<std::string> endOfPass() {
  // A whole pass writes 21 lines: 12 payment rows, 4 for the 1995 block and 5 from the blank after
  // row 12 to the question. The body holds 15, so the first six rows have scrolled off and the
  // year block's leading blank is on top.
  std::vector<std::string> lines{
      "",
      blanks(21) + "INTEREST FOR   1995   =   $         48.01",
      blanks(21) + "INTEREST TO DATE      =   $         48.01",
      "",
  };
  lines.insert(lines.end(), kRows.begin() + 6, kRows.end());
  lines.push_back("");
  lines.push_back(blanks(21) + "INTEREST FOR   1996   =   $         18.17");
  // The total is not the sum of the two rounded years: 48.01 and 18.17 make 66.18, while the
  // schedule shows 66.19.
  lines.push_back(blanks(21) + "TOTAL INTEREST PAID  =    $         66.19");
  lines.push_back("");
  lines.push_back(kYearQuestion);
  return lines;
}

// The script runs out while the program waits for the key to row 4, so three rows are shown and
// the cursor stands at the start of the next free line.
TEST(ViewingTest, OneRowPerKeyBelowTheFixedSummaryAndHeads) {
  Scenario s;
  enterTheLoan(s);
  pressDown(s, 3);
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  expectFixedRows(s.screen());
  expectBody(s.screen(), {kRows[0], kRows[1], kRows[2]});
  EXPECT_EQ(s.screen().cursorRow, 13);
  EXPECT_EQ(s.screen().cursorColumn, 1);
}

// The twelfth key writes the last row, and the closing lines and the question follow without
// another key.
TEST(ViewingTest, BodyScrollsToTheEndQuestionWhileRows1To9StayFixed) {
  Scenario s;
  enterTheLoan(s);
  pressDown(s, 12);
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  expectFixedRows(s.screen());
  expectBody(s.screen(), endOfPass());
  EXPECT_EQ(s.screen().cursorRow, 24);
  EXPECT_EQ(s.screen().cursorColumn, 64);
}

// Five keys give three rows: blank and Enter are passed over, while small q, F1 and 7 each bring
// one. Only the capital Q leaves.
TEST(ViewingTest, BlankAndEnterWriteNothingAndOtherKeysWriteOneRowEach) {
  Scenario s;
  enterTheLoan(s);
  s.host.press(" \r");
  s.host.press("q");
  s.host.pressKey(keys::function(1));
  s.host.press("7");
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  expectBody(s.screen(), {kRows[0], kRows[1], kRows[2]});
}

TEST(ViewingTest, CapitalQAtARowGoesBackToTheMenu) {
  Scenario s;
  enterTheLoan(s);
  pressDown(s, 2);
  s.host.press("Q");
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  expectRows(s.screen(), {{10, blanks(37) + "SCREEN"}, {18, blanks(30) + "SELECT:  S P R or Q"}});
  EXPECT_EQ(s.screen().rowAttrs(1), attrRow(0x5A));
}

// Here Enter arrives with type() while the row is being written, and it leaves for the menu; the
// same key pressed at a waiting row does nothing.
TEST(ViewingTest, EnterTypedWhileARowIsWrittenEndsTheViewing) {
  Scenario s;
  enterTheLoan(s);
  s.host.pressKey(keys::down);
  s.host.type("\r");
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  expectRows(s.screen(), {{10, blanks(37) + "SCREEN"}});
}

// No key is left and only row 1 is shown, so the x was taken during the writing and did not count
// as the key for row 2.
TEST(ViewingTest, OtherKeyTypedWhileARowIsWrittenIsLost) {
  Scenario s;
  enterTheLoan(s);
  s.host.pressKey(keys::down);
  s.host.type("x");
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  EXPECT_EQ(s.host.keysLeft(), 0u);
  expectBody(s.screen(), {kRows[0]});
}

TEST(ViewingTest, SecondViewingRepeatsEveryFigureFromACleanBody) {
  Scenario s;
  enterTheLoan(s);
  pressDown(s, 12);
  s.host.press("xy");  // a key that is no answer, then yes
  pressDown(s, 1);
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  expectFixedRows(s.screen());
  expectBody(s.screen(), {kRows[0]});
}

// Comparing the complete ending again catches interest sums carried over from the first pass,
// which would change the year and total lines.
TEST(ViewingTest, SecondViewingEndsWithTheSameQuestion) {
  Scenario s;
  enterTheLoan(s);
  pressDown(s, 12);
  s.host.press("Y");
  pressDown(s, 12);
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  expectFixedRows(s.screen());
  expectBody(s.screen(), endOfPass());
}

TEST(ViewingTest, NoToTheQuestionGoesBackToTheMenu) {
  Scenario s;
  enterTheLoan(s);
  pressDown(s, 12);
  s.host.press("N");
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  expectRows(s.screen(),
             {{4, blanks(8) + "║" + blanks(20) + "L E D G E R W R I G H T" + blanks(19) + "║"},
              {10, blanks(37) + "SCREEN"}});
  EXPECT_EQ(s.screen().rowAttrs(1), attrRow(0x5A));
}

// With no payment rows, the message takes the first body line, row 10. It must still be there
// after the y.
TEST(ViewingTest, TermBelowOneMonthEndsRightAfterTheHeads) {
  Scenario s;
  enterLoan(s, "1000", "12", ".5", "JUL 1995");
  s.host.press("y");  // no answer here: only Enter leaves
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  expectBody(s.screen(), {blanks(17) + "End of data....Press return for input screen"});
}

// One screen as the end-to-end test reads it from tmux: each row numbered, trailing blanks
// dropped.
std::string numberedScreen(const console::Snapshot& screen) {
  std::string text;
  for (int row = 1; row <= 25; ++row) {
    std::string line = screen.rowText(row);
    // On a blank row find_last_not_of returns npos, and adding 1 wraps it to 0, so the whole line
    // is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    char number[8];
    std::snprintf(number, sizeof number, "%2d|", row);
    text += number + line + "\n";
  }
  return text;
}

// The whole viewing, screen by screen: before the first row, after each row, and at the end
// question. tests/e2e/loantab_view_test.sh checks the real terminal against the same file.
TEST(ViewingTest, EveryScreenOfTheViewingMatchesTheGoldenFile) {
  // Twelve waits for a row key and one at the question. Screen 0 has an empty body and screen 12
  // shows the question.
  constexpr int kScreens = 13;
  Scenario s;
  enterTheLoan(s);
  pressDown(s, 12);
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  const auto& waits = s.host.waits();
  ASSERT_GE(waits.size(), static_cast<std::size_t>(kScreens));
  std::string viewing;
  for (int k = 0; k < kScreens; ++k) {
    viewing += "== " + std::to_string(k) + "\n";
    // Counted from the end, because the waits of the menu and the loan entry come first. The size
    // check above keeps the subtraction from wrapping below zero.
    viewing += numberedScreen(waits[waits.size() - kScreens + static_cast<std::size_t>(k)]);
  }
  expectGolden(viewing, "viewing_12.txt");
}

// A first month and term with the ending expected for them; shortEnding means the "End of data"
// message in place of the question.
struct EndCase {
  float firstMonthNumber;
  float months;
  bool shortEnding;
};

class EndPromptTest : public ::testing::TestWithParam<EndCase> {};

// Calls endOfPass directly, without the menu or a schedule, so the prompts appear at the top of
// the screen. Both endings leave by throwing BackToMenu; the keys left tell them apart: the short
// one takes just Enter and leaves n, the question uses up both.
TEST_P(EndPromptTest, ShortSchedulesEndWithoutTheSecondViewingQuestion) {
  const EndCase& c = GetParam();
  Scenario s;
  LoanTerms terms;
  terms.firstMonthNumber = c.firstMonthNumber;
  terms.months = c.months;
  ScreenViewing viewing(s.console, terms);
  s.host.press("\rn");  // Enter ends the short ending; the question ignores it and takes n
  EXPECT_THROW(viewing.endOfPass(), BackToMenu);
  ASSERT_FALSE(s.host.waits().empty());
  // The first wait is the one that shows the prompt before any key is taken; the question waits
  // again after the ignored Enter.
  const console::Snapshot& asked = s.host.waits().front();
  if (c.shortEnding) {
    expectRows(asked, {{1, blanks(17) + "End of data....Press return for input screen"}});
    EXPECT_EQ(s.host.keysLeft(), 1u);
  } else {
    expectRows(asked, {{1, ""}, {2, kYearQuestion}});
    EXPECT_EQ(s.host.keysLeft(), 0u);
  }
}

// The term alone does not decide: 9 months from month 3 end short, while 7 months from month 7 get
// the question.
INSTANTIATE_TEST_SUITE_P(FirstMonthAndTerm, EndPromptTest,
                         ::testing::Values(EndCase{1, 12, false}, EndCase{6, 6, true},
                                           EndCase{3, 9, true}, EndCase{7, 7, false},
                                           EndCase{12, 6, true}, EndCase{10, 7, false},
                                           EndCase{1, 10, false}, EndCase{1, 0.5f, true}));

}  // namespace
}  // namespace loantab::testing
