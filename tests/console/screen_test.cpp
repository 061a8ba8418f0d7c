// The screen rules: deferred wrap, the fit rule, zones, tabTo, spaces, scrolling inside the view
// window, clears in the current colours and the limits of the layout operations.
#include <gtest/gtest.h>

#include <string>

#include "console/console.hpp"
#include "console/headless/headless_run.hpp"
#include "tests/support/expect.hpp"

namespace {

using console::ErrorCode;
using console::expectError;
using console::ItemEnding;
using console::PrintItem;

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { console.clearAll(); }
  const console::Screen& screen() const { return console.screen(); }
  void expectCursor(int row, int column) const {
    EXPECT_EQ(screen().cursorRow(), row);
    EXPECT_EQ(screen().cursorColumn(), column);
  }
  // Fills rows first..last with a letter per row: "A", "B", ...
  void label(int first, int last) {
    for (int row = first; row <= last; ++row) {
      console.locate(row, 1);
      console.printText(std::string(1, static_cast<char>('A' + row - 1)));
    }
  }

  console::HeadlessRun machine;
  console::Console& console = machine.console;
};

const std::string k80(80, 'x');

TEST_F(ScreenTest, EightyCharactersAndALineEndAdvanceOneRow) {
  console.printText(k80);
  expectCursor(1, 81);  // the wrap is pending
  console.printText("", ItemEnding::lineEnd);
  expectCursor(2, 1);
  console.printText("next");
  expectRows(snapshotOf(console), {{1, k80}, {2, "next"}});
}

TEST_F(ScreenTest, FitRuleMovesAnItemThatDoesNotFit) {
  console.printText(k80);
  console.printText("ab");
  expectRows(snapshotOf(console), {{1, k80}, {2, "ab"}, {3, ""}});

  console.clearAll();
  console.printText(std::string(79, 'y'));
  console.printText("ab");  // column 80 holds one character only
  console.printText(std::string(78, 'z'));
  console.printText("c");  // fits in column 80
  expectRows(snapshotOf(console),
             {{1, std::string(79, 'y')}, {2, "ab" + std::string(78, 'z')}, {3, "c"}});
}

TEST_F(ScreenTest, PicturedValueGetsNoFitRuleButANumberDoes) {
  console.printText(std::string(79, 'y'));
  console.printText(PrintItem::pictured("&", std::string("ab")));
  expectRows(snapshotOf(console), {{1, std::string(79, 'y') + "a"}, {2, "b"}});

  console.clearAll();  // the same with a picture parsed beforehand
  const console::PictureSpec picture = console::parsePicture("##.#");
  console.printText(std::string(78, 'y'));
  console.printText(PrintItem::pictured(picture, 1.25L));
  expectRows(snapshotOf(console), {{1, std::string(78, 'y') + " 1"}, {2, ".3"}});

  console.clearAll();
  console.printText(std::string(78, 'y'));
  console.printText(PrintItem::number(5));  // " 5 " needs three columns
  expectRows(snapshotOf(console), {{1, std::string(78, 'y')}, {2, " 5"}});
  expectCursor(2, 4);
}

TEST_F(ScreenTest, LongTextStartsOnANewLineThenWraps) {
  console.printText("ab");
  console.printText(std::string(85, 'q'));
  expectRows(snapshotOf(console), {{1, "ab"}, {2, std::string(80, 'q')}, {3, "qqqqq"}});
}

TEST_F(ScreenTest, ZonesStartEveryFourteenColumns) {
  struct Case {
    int from;
    int row;
    int column;
  };
  for (const Case& c : {Case{1, 1, 15}, Case{2, 1, 15}, Case{15, 1, 29}, Case{29, 1, 43},
                        Case{43, 1, 57}, Case{56, 1, 57}, Case{57, 2, 1}, Case{70, 2, 1}}) {
    console.clearAll();
    console.locate(1, c.from);
    console.printText("", ItemEnding::zone);
    EXPECT_EQ(screen().cursorRow(), c.row) << "from column " << c.from;
    EXPECT_EQ(screen().cursorColumn(), c.column) << "from column " << c.from;
  }
}

TEST_F(ScreenTest, TabToAndSpaces) {
  console.locate(1, 40);
  console.tabTo(40);
  expectCursor(1, 40);
  console.tabTo(30);  // backwards: a new line, then 29 blanks
  expectCursor(2, 30);
  console.tabTo(85);  // taken modulo 80
  expectCursor(3, 5);
  console.locate(4, 1);
  console.spaces(85);
  expectCursor(4, 6);
  console.spaces(-3);
  expectCursor(4, 6);
  console.printText(k80);
  console.tabTo(80);  // a pending wrap stands in column 81
  expectCursor(6, 80);
}

TEST_F(ScreenTest, ScrollingStaysInsideTheWindow) {
  label(1, 25);
  console.setViewWindow(10, 24);
  console.locate(24, 1);
  console.setColor(14, 1);
  console.printText("new", ItemEnding::lineEnd);
  const console::Snapshot s = snapshotOf(console);
  expectRows(s, {{9, "I"}, {10, "K"}, {22, "W"}, {23, "new"}, {24, ""}, {25, "Y"}});
  EXPECT_EQ(s.attr(24, 1), 0x1E);  // the new row comes in the current colours
  EXPECT_EQ(s.attr(9, 1), 0x07);
  expectCursor(24, 1);

  // A line end on row 25 goes to the window's bottom row and scrolls.
  console.locate(25, 3);
  console.printText("", ItemEnding::lineEnd);
  expectRows(snapshotOf(console), {{22, "new"}, {25, "Y"}});
  expectCursor(24, 1);

  // A text that runs past the bottom row's end scrolls the window in the middle and goes on.
  console.locate(24, 78);
  console.printText(PrintItem::pictured("&", std::string("abcde")));
  expectRows(snapshotOf(console), {{21, "new"}, {23, std::string(77, ' ') + "abc"}, {24, "de"}});
  expectCursor(24, 3);
}

TEST_F(ScreenTest, ClearsPaintTheCurrentColours) {
  label(1, 25);
  console.setViewWindow(10, 24);
  console.setColor(15, 13);
  console.clearWindow();
  console::Snapshot s = snapshotOf(console);
  expectRows(s, {{9, "I"}, {10, ""}, {24, ""}, {25, ""}});
  EXPECT_EQ(s.attr(9, 1), 0x07);
  EXPECT_EQ(s.attr(10, 1), 0x5F);
  EXPECT_EQ(s.attr(25, 80), 0x5F);
  expectCursor(10, 1);

  console.setColor(11);  // the background stays
  console.printText("a");
  EXPECT_EQ(snapshotOf(console).attr(10, 1), 0x5B);

  console.setColor(31, 12);  // blink, and a background taken modulo 8
  console.clearAll();
  s = snapshotOf(console);
  EXPECT_EQ(s.attr(1, 1), 0xCF);
  expectCursor(10, 1);
}

// A text is laid into its cells in blocks: every length and start lands each code with the
// current attribute in its own cell, leaves the cells around it alone and wraps at column 80.
TEST_F(ScreenTest, TextOfAnyLengthLandsInItsCellsInTheCurrentColours) {
  const struct {
    int column;
    int length;
  } cases[] = {
      {1, 1},  {1, 3},  {1, 4},  {1, 5},  {1, 7},  {1, 8},  {1, 9},  {1, 12},  {1, 15}, {1, 16},
      {1, 17}, {1, 31}, {1, 32}, {1, 33}, {1, 80}, {3, 78}, {9, 24}, {70, 11}, {5, 61}, {1, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << ", length " << c.length);
    console.setColor(7, 0);
    console.clearAll();
    console.locate(5, c.column);
    console.setColor(30, 5);  // blink: the attribute's top bit set
    std::string text;
    for (int i = 0; i < c.length; ++i) text += static_cast<char>('!' + i % 90);
    console.printText(text);
    const console::Snapshot s = snapshotOf(console);
    std::string rows[2] = {std::string(80, ' '), std::string(80, ' ')};
    std::string attrs[2] = {"", ""};
    for (int cell = 0; cell < 160; ++cell) {
      const int at = cell - (c.column - 1);
      const bool written = at >= 0 && at < c.length;
      if (written) {
        rows[cell / 80][static_cast<std::size_t>(cell % 80)] = text[static_cast<std::size_t>(at)];
      }
      attrs[cell / 80] += written ? "DE" : "07";
    }
    for (int row : {5, 6}) {
      EXPECT_EQ(s.rowText(row), rows[row - 5]);
      EXPECT_EQ(s.rowAttrs(row), attrs[row - 5]);
    }
    EXPECT_EQ(s.rowText(4), std::string(80, ' '));
  }
}

// Clearing a row already clear keeps it as it is; whatever was written or scrolled into a row
// since its last clear, or a new colour, is cleared again.
TEST_F(ScreenTest, ClearsAgainWhatChangedSinceTheLastClear) {
  console.setViewWindow(10, 24);
  console.clearWindow();
  console.printText("on the top row");
  console.clearWindow();
  expectRows(snapshotOf(console), {{10, ""}});

  console.locate(24, 1);
  console.printText("scrolled up", ItemEnding::lineEnd);
  console.printText("", ItemEnding::lineEnd);
  expectRows(snapshotOf(console), {{22, "scrolled up"}, {23, ""}, {24, ""}});
  console.locate(25, 1);
  console.printText("last row");
  console.clearWindow();
  expectRows(snapshotOf(console), {{22, ""}, {25, ""}});

  console.setColor(15, 1);
  console.clearWindow();
  const console::Snapshot s = snapshotOf(console);
  for (const int row : {10, 22, 24, 25}) EXPECT_EQ(s.attr(row, 40), 0x1F) << row;
}

// The rows move up by where they are kept: the row that leaves the window's top, text and all,
// must come in at the bottom blank, also after a clear left every other row known to be blank.
TEST_F(ScreenTest, TheRowLeavingTheTopComesInBlankAtTheBottom) {
  console.setViewWindow(10, 24);
  console.clearWindow();
  console.printText("leaves the top");
  console.locate(24, 1);
  console.printText("", ItemEnding::lineEnd);
  expectRows(snapshotOf(console), {{10, ""}, {23, ""}, {24, ""}});
  console.locate(24, 1);
  console.printText("bottom", ItemEnding::lineEnd);
  console.printText("", ItemEnding::lineEnd);
  expectRows(snapshotOf(console), {{21, ""}, {22, "bottom"}, {23, ""}, {24, ""}});
}

TEST_F(ScreenTest, LayoutLimits) {
  console.setViewWindow(10, 24);
  console.locate(25, 1);
  expectCursor(25, 1);
  console.locate(24, 80);
  expectError([&] { console.locate(5, 1); }, ErrorCode::illegalFunctionCall);
  expectError([&] { console.locate(10, 0); }, ErrorCode::illegalFunctionCall);
  expectError([&] { console.locate(10, 81); }, ErrorCode::illegalFunctionCall);
  expectError([&] { console.setViewWindow(10, 25); }, ErrorCode::illegalFunctionCall);
  expectError([&] { console.setViewWindow(12, 11); }, ErrorCode::illegalFunctionCall);
  expectError([&] { console.setViewWindow(0, 5); }, ErrorCode::illegalFunctionCall);
  expectError([&] { console.setColor(32); }, ErrorCode::illegalFunctionCall);
  expectError([&] { console.setColor(7, 16); }, ErrorCode::illegalFunctionCall);
  expectError([&] { console.setColor(7, 0, -1); }, ErrorCode::illegalFunctionCall);
  // A refused call changes nothing.
  EXPECT_EQ(screen().windowTop(), 10);
  EXPECT_EQ(screen().background(), 0);
  expectCursor(24, 80);
}

TEST_F(ScreenTest, LocateCancelsAPendingWrap) {
  console.printText(k80);
  console.locate(1, 80);
  console.printText("z");
  expectRows(snapshotOf(console), {{1, std::string(79, 'x') + "z"}, {2, ""}});
}

}  // namespace
