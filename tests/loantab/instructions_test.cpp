// The instructions screen below the title box, and the key that leaves it for the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/loantab/scenario.hpp"

namespace loantab::testing {
namespace {

namespace keys = console::keys;

// Nine blanks start the rule at column 10, the left edge of the text, so rule(63) ends at column
// 72 and rule(64) at column 73.
std::string rule(int n) { return blanks(9) + repeat("─", n); }

// The script holds only R, so the run stops at the wait for a key with the advice still up. Row 9
// is the bottom of the title box, which must stay when the window below it is cleared.
TEST(InstructionsTest, NineLinesOfAdviceBetweenThreeRules) {
  Scenario s;
  s.host.press("R");
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  const console::Snapshot& screen = s.screen();
  expectRows(screen,
             {
                 {9, blanks(8) + "╚" + repeat("═", 62) + "╝"},
                 {10, ""},
                 {11, rule(63)},
                 {12, "         WHEN INPUTTING THE AMOUNT OF THE LOAN, DO NOT TYPE DOLLAR SIGNS"},
                 {13, "         OR COMMAS, JUST DIGITS"},
                 {14, "         THE INTEREST RATE CAN BE ENTERED TO TWO DECIMAL PLACES."},
                 {15, "         USE THE 1st THREE LETTERS OF THE MONTH FOR FIRST PAYMENT DATE."},
                 {16, rule(64)},
                 {17, "         NOTE:  LEDGERWRIGHT  calculates the loan assuming that the first"},
                 {18, "         payment is  scheduled  within 30  days of closing. If it is made"},
                 {19, "         more  than 30 days after  the closing  date, the monthly payment"},
                 {20, "         and the total interest will be proportionately higher than shown"},
                 {21, "         by the program."},
                 {22, rule(64)},
                 {23, blanks(35) + "Press Any Key"},
                 {24, ""},
                 {25, ""},
             });
  // The texts in bright white on the magenta that the menu left; the window was cleared while
  // the menu's light green was still in force.
  EXPECT_EQ(screen.rowAttrs(10), attrRow(0x5A));
  EXPECT_EQ(screen.rowAttrs(11), attrRow({{72, 0x5F}, {8, 0x5A}}));
  // The words end at column 72 but the white runs on to column 77, so the five blanks after them
  // must be coloured too, which the row's text cannot show.
  EXPECT_EQ(screen.rowAttrs(12), attrRow({{77, 0x5F}, {3, 0x5A}}));
  EXPECT_EQ(screen.rowAttrs(23), attrRow({{49, 0x5F}, {31, 0x5A}}));
  EXPECT_EQ(screen.rowAttrs(25), attrRow(0x5A));
  EXPECT_EQ(screen.cursorRow, 24);
  EXPECT_EQ(screen.cursorColumn, 1);
}

class InstructionsKeyTest : public ::testing::TestWithParam<console::Key> {};

TEST_P(InstructionsKeyTest, AnyKeyGoesBackToTheMenu) {
  Scenario s;
  s.host.press("R");
  s.host.pressKey(GetParam());
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  // The final screen alone could not tell a return to the menu from an R that did nothing; this
  // earlier wait shows that the advice came up.
  ASSERT_NE(s.waitShowing(23, 36, "Press Any Key"), nullptr);
  expectRows(s.screen(), {{10, blanks(37) + "SCREEN"}, {23, ""}});
}

INSTANTIATE_TEST_SUITE_P(Keys, InstructionsKeyTest,
                         ::testing::Values(console::Key("x"), keys::enter, keys::down,
                                           keys::function(10)));

// The menu discards keys typed ahead, but this screen must accept one: if x were dropped, the run
// would stop at "Press Any Key" with the advice still in row 12.
TEST(InstructionsTest, KeyTypedRightAfterTheChoiceLeavesAtOnce) {
  Scenario s;
  s.host.press("R");
  s.host.type("x");
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  EXPECT_EQ(s.host.keysLeft(), 0u);
  expectRows(s.screen(), {{10, blanks(37) + "SCREEN"}, {12, blanks(37) + "PRINTER"}});
}

}  // namespace
}  // namespace loantab::testing
