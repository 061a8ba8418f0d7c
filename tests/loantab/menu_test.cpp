// The start of LOANTAB: the title box and menu screen, the keys the menu takes and drops, the
// farewell, and the ways back to the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/loantab/scenario.hpp"

namespace loantab::testing {
namespace {

using console::Key;
namespace keys = console::keys;

// The inner text must be 62 columns wide, so that 8 + 1 + 62 + 1 + 8 fills the row of 80.
std::string boxRow(const std::string& inner) { return blanks(8) + "║" + inner + "║" + blanks(8); }

// One byte colours a cell: the high digit is the background, 5 for magenta, and the low digit is
// the text, A for light green, F for bright white and B for light cyan.
constexpr std::uint8_t kGreenOnMagenta = 0x5A;
constexpr std::uint8_t kWhiteOnMagenta = 0x5F;
constexpr std::uint8_t kCyanOnMagenta = 0x5B;

// Also used where keys must change nothing: the menu then has to look just as it does when first
// drawn.
void expectMenuScreen(const console::Snapshot& screen) {
  expectRows(screen, {
                         {1, ""},
                         {2, blanks(8) + "╔" + repeat("═", 62) + "╗" + blanks(8)},
                         {3, boxRow(blanks(62))},
                         {4, boxRow(blanks(20) + "L E D G E R W R I G H T" + blanks(19))},
                         {5, boxRow(blanks(62))},
                         {6, boxRow(blanks(62))},
                         {7, boxRow(blanks(19) + "Loan and Mortgage Program" + blanks(18))},
                         {8, boxRow(blanks(62))},
                         {9, blanks(8) + "╚" + repeat("═", 62) + "╝" + blanks(8)},
                         {10, blanks(37) + "SCREEN"},
                         {11, ""},
                         {12, blanks(37) + "PRINTER"},
                         {13, ""},
                         {14, blanks(37) + "READ"},
                         {15, ""},
                         {16, blanks(37) + "QUIT"},
                         {17, ""},
                         {18, blanks(30) + "SELECT:  S P R or Q"},
                         {19, ""},
                         {24, ""},
                         {25, ""},
                     });
}

TEST(MenuTest, TitleBoxAndMenuInTheirColours) {
  Scenario s;
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  EXPECT_TRUE(s.host.capsLockForced());
  const console::Snapshot& screen = s.screen();
  expectMenuScreen(screen);
  for (int row = 1; row <= 9; ++row) EXPECT_EQ(screen.rowAttrs(row), attrRow(kGreenOnMagenta));
  // First letter bright white, the rest of the word light cyan.
  const std::vector<std::pair<int, int>> words{{10, 5}, {12, 6}, {14, 3}, {16, 3}};
  // For SCREEN, 37 blanks and the S make 38 white cells, the other 5 letters are cyan, and 42 - 5
  // = 37 white cells complete the 80.
  for (const auto& [row, rest] : words) {
    EXPECT_EQ(
        screen.rowAttrs(row),
        attrRow({{38, kWhiteOnMagenta}, {rest, kCyanOnMagenta}, {42 - rest, kWhiteOnMagenta}}))
        << "row " << row;
  }
  // 30 blanks and the 19 characters of the prompt reach column 49, so the cursor waits in column
  // 50.
  EXPECT_EQ(screen.rowAttrs(18), attrRow({{49, kGreenOnMagenta}, {31, kWhiteOnMagenta}}));
  EXPECT_EQ(screen.rowAttrs(25), attrRow(kWhiteOnMagenta));
  EXPECT_EQ(screen.cursorRow, 18);
  EXPECT_EQ(screen.cursorColumn, 50);
}

TEST(MenuTest, DropsEveryKeyButTheFourCapitals) {
  Scenario s;
  s.host.press("sprq19 \r\x1b");
  for (const Key& key : {keys::down, keys::up, keys::function(1), keys::pageDown}) {
    s.host.pressKey(key);
  }
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  // No key may be left over: each one has to be taken and dropped, not left waiting unread.
  EXPECT_EQ(s.host.keysLeft(), 0u);
  expectMenuScreen(s.screen());
  EXPECT_EQ(s.screen().cursorColumn, 50);
}

TEST(MenuTest, KeysTypedBeforeTheMenuAreDiscarded) {
  Scenario s;
  // Typed, not pressed: the Q is there before the menu asks for a key. A Q pressed at the menu
  // would end the program with status 0, as in the next test.
  s.host.type("Q");
  s.run();
  ASSERT_TRUE(waitingForKey(s.status)) << "a key typed ahead chose an entry";
  expectMenuScreen(s.screen());
}

TEST(MenuTest, QuitSaysGoodbyeOnACleanScreenAndEnds) {
  Scenario s;
  s.host.press("Q");
  s.run();
  ASSERT_EQ(s.status, 0);
  const console::Snapshot* farewell = s.waitShowing(10, 36, "ARRIVEDERCI");
  ASSERT_NE(farewell, nullptr);
  // The goodbye must be alone on the screen both while it is waited on and after the program has
  // ended.
  for (const console::Snapshot* screen : {farewell, &s.screen()}) {
    std::vector<std::pair<int, std::string>> rows;
    for (int row = 1; row <= 25; ++row)
      rows.emplace_back(row, row == 10 ? blanks(35) + "ARRIVEDERCI" : "");
    expectRows(*screen, rows);
  }
  // The farewell stays for two seconds when no key is pressed.
  EXPECT_GE(s.host.nowMs(), 1900);
}

TEST(MenuTest, ScreenChosenAgainAfterAScheduleOpensTheChannelAgain) {
  Scenario s;
  enterLoan(s, "1000", "12", "12", "JUL 1995");
  s.host.press("Q");  // at the first row: back to the menu
  s.host.press("S");
  // Getting as far as the amount again shows that the way back to the menu left the channel fit to
  // be opened a second time.
  s.run();
  ASSERT_TRUE(waitingForKey(s.status)) << "the program ended instead of asking for the amount";
  expectRows(s.screen(), {{11, blanks(29) + "AMOUNT OF LOAN"}, {13, ""}});
  EXPECT_EQ(s.screen().cursorRow, 11);
  EXPECT_EQ(s.screen().cursorColumn, 51);
}

TEST(MenuTest, PrinterThatCannotBeOpenedIsAskedForAndOpenedOnTheRetry) {
  Scenario s;
  s.printer.failOpen(console::ErrorCode::deviceUnavailable);
  s.host.press("P");
  s.host.press("\r");  // at the fault screen: try again
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  ASSERT_NE(s.waitShowing(12, 20, "TURN PRINTER ON THEN PRESS ENTER TO CONTINUE"), nullptr);
  // Two tries were made, but only the one that succeeded counts as an open.
  EXPECT_EQ(s.printer.opens(), 1);
  expectRows(s.screen(), {{11, blanks(29) + "AMOUNT OF LOAN"}, {12, ""}});
}

}  // namespace
}  // namespace loantab::testing
