// Line entry: the editing keys, insert mode, the length limit, readLine and inputText with its
// item rules and "Redo from start", and the cursor shown only while typing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/headless/headless_run.hpp"
#include "console/program.hpp"
#include "tests/support/expect.hpp"

namespace console {
namespace {

// Keys as they reach the console.
const Key kLeft = keys::left, kRight = keys::right, kHome = keys::home, kEnd = keys::end;
const Key kIns = keys::insert, kDel = keys::del, kCtrlLeft = keys::ctrlLeft;
const Key kCtrlRight = keys::ctrlRight, kCtrlEnd = keys::ctrlEnd;

// Building a Typing runs the whole exchange. The console stays in run afterwards, so a test can
// still look at the screen, the bells and the cursor once line holds the result.
struct Typing {
  HeadlessRun run;
  std::string line;

  // Types the keys (each string one key when it starts with code 0, else one key per byte),
  // then Enter, and reads the line with readLine.
  explicit Typing(const std::vector<Key>& keys, std::string_view prompt = "? ") {
    for (const Key& key : keys) {
      // An empty string has no first byte to test, so it goes to press and adds nothing.
      if (!key.empty() && key[0] == '\0') {
        // The two bytes of such a key must arrive together; press would hand them over as two
        // separate keys.
        run.host.pressKey(key);
      } else {
        run.host.press(key);
      }
    }
    // Enter has to be queued before the read starts, because a wait on a used-up script throws
    // ScriptExhausted.
    run.host.press("\r");
    line = run.console.readLine(prompt);
  }
};

// One row of the editing tables: name is printed when the case fails, and line is the expected
// text without the prompt.
struct EditCase {
  const char* name;
  std::vector<Key> keys;
  std::string line;
};

// Typing overwrites unless insert mode is on. With "abcd", Home, Ins, "X" the line is "Xabcd" with
// the position on the a; Right moves to the b and ends insert mode, so "Y" replaces the b and
// gives "XaYcd".
TEST(LineEntryTest, EditingKeysLeaveTheLine) {
  const std::vector<EditCase> cases = {
      {"plain typing", {"abc"}, "abc"},
      {"overwrite replaces", {"abcd", kLeft, kLeft, "XY"}, "abXY"},
      {"overwrite extends at the end", {"ab", kLeft, "XYZ"}, "aXYZ"},
      {"insert mode inserts", {"abcd", kHome, kIns, "XY"}, "XYabcd"},
      {"an editing key ends insert mode", {"abcd", kHome, kIns, "X", kRight, "Y"}, "XaYcd"},
      {"Del keeps insert mode", {"abcd", kHome, kIns, kDel, "X"}, "Xbcd"},
      {"backspace deletes to the left", {"abcd", kLeft, "\b"}, "abd"},
      {"backspace at the start deletes the first", {"abcd", kHome, "\b"}, "bcd"},
      {"backspace on an empty line", {"\b", "a"}, "a"},
      {"Del at the end does nothing", {"ab", kDel}, "ab"},
      {"Del in the line", {"abcd", kHome, kDel}, "bcd"},
      {"Left at the start stays", {"ab", kHome, kLeft, "X"}, "Xb"},
      {"Right at the end types a blank", {"ab", kRight, kRight, "c"}, "ab  c"},
      {"End", {"abcd", kHome, kEnd, "e"}, "abcde"},
      {"Ctrl+End deletes to the end", {"abcdef", kLeft, kLeft, kLeft, kCtrlEnd}, "abc"},
      {"Esc deletes the line", {"abc", "\x1b", "z"}, "z"},
      {"Ctrl+Left to the previous word",
       {"one two  three", kCtrlLeft, kCtrlLeft, "X"},
       "one Xwo  three"},
      {"Ctrl+Right to the next word", {"one two three", kHome, kCtrlRight, "X"}, "one Xwo three"},
      {"Ctrl+Right past the last word",
       {"one two", kHome, kCtrlRight, kCtrlRight, "X"},
       "one twoX"},
      {"Tab to the next multiple of 8", {"abc\t", "x"}, "abc     x"},
      {"Tab from a multiple of 8", {"abcdefgh\tx"}, "abcdefgh        x"},
      {"Ctrl+B and Ctrl+F", {"ab cd", "\x02", "X", "\x0b", "\x06", "Y"}, "ab Yd"},
      {"Ctrl+K and Ctrl+N", {"abc", "\x0b", "X", "\x0e", "Y"}, "XbcY"},
      {"Ctrl+R toggles insert", {"abc", "\x0b", "\x12", "X"}, "Xabc"},
      {"Ctrl+E deletes to the end", {"abc", "\x0b", "\x05"}, ""},
      {"Ctrl+U deletes the line", {"abc", "\x15", "d"}, "d"},
      {"function keys are ignored", {"a", keys::function(1), keys::function(12), "b"}, "ab"},
      {"Up and PgDn only ring", {"a", keys::up, keys::pageDown, "b"}, "ab"},
      {"a key that rings keeps insert mode", {"ab", kHome, kIns, keys::up, "X"}, "Xab"},
      {"other Ctrl letters only ring", {"a", "\x01", "\x1a", "b"}, "ab"},
  };
  for (const EditCase& c : cases) {
    // A fresh console for each case keeps insert mode and leftover keys from reaching the next
    // one.
    Typing t(c.keys);
    EXPECT_EQ(t.line, c.line) << c.name;
  }
}

// Each editing key at the end of a line and on a one-character line, then "X" typed where the
// key left the position: the returned line and the screen both show it.
TEST(LineEntryTest, EditingKeysAtTheEndAndOnOneCharacter) {
  // The "X" shows where the position ended up. In the full-line case Backspace cuts 255 characters
  // to 254, which makes room for it. In the row case 2 prompt columns and 78 letters fill all 80
  // columns, so Backspace has to work from a position past the row's end.
  const std::vector<EditCase> cases = {
      {"Backspace at the end", {"abc", "\b", "X"}, "abX"},
      {"two Backspaces at the end", {"abc", "\b", "\b", "X"}, "aX"},
      {"Backspace, then typing, twice", {"123", "\b", "4", "\b", "\b", "5"}, "15"},
      {"Backspace empties a one-character line", {"a", "\b", "X"}, "X"},
      {"Backspace after Home on one character", {"a", kHome, "\b", "X"}, "X"},
      {"Del at the end", {"abc", kDel, "X"}, "abcX"},
      {"Del on one character", {"a", kHome, kDel, "X"}, "X"},
      {"Left at the end", {"abc", kLeft, "X"}, "abX"},
      {"Left on one character", {"a", kLeft, "X"}, "X"},
      {"Right at the end", {"abc", kRight, "X"}, "abc X"},
      {"Ctrl+Left at the end", {"ab cd", kCtrlLeft, "X"}, "ab Xd"},
      {"Ctrl+Left on one character", {"a", kCtrlLeft, "X"}, "X"},
      {"Ctrl+Right at the end", {"abc", kCtrlRight, "X"}, "abcX"},
      {"Home at the end", {"abc", kHome, "X"}, "Xbc"},
      {"End at the end", {"abc", kEnd, "X"}, "abcX"},
      {"Ctrl+End at the end", {"abc", kCtrlEnd, "X"}, "abcX"},
      {"Ctrl+End on one character", {"a", kHome, kCtrlEnd, "X"}, "X"},
      {"Esc at the end", {"abc", "\x1b", "X"}, "X"},
      {"Ins at the end", {"abc", kIns, "X"}, "abcX"},
      {"Tab at the end", {"abc", "\t", "X"}, "abc     X"},
      {"Tab on one character", {"a", kHome, "\t", "X"}, "        X"},
      {"Backspace at the end of a full line",
       {std::string(255, 'a'), "\b", "X"},
       std::string(254, 'a') + "X"},
      {"Backspace at the end of a line that filled its row",
       {std::string(78, 'a'), "\b", "\b", "X"},
       std::string(76, 'a') + "X"},
  };
  for (const EditCase& c : cases) {
    Typing t(c.keys);
    EXPECT_EQ(t.line, c.line) << c.name;
    const std::string shown = "? " + c.line;
    // Rows are 80 columns wide. substr throws when its start lies past the end, so a shorter line
    // expects an empty second row instead. The 255-character line runs on to row 4 with its
    // prompt; its last characters are checked through the returned line.
    expectRows(snapshotOf(t.run.console),
               {{1, shown.substr(0, 80)}, {2, shown.size() > 80 ? shown.substr(80, 80) : ""}});
  }
}

TEST(LineEntryTest, BellForKeysWithoutEffect) {
  Typing t({"a", keys::up, keys::function(5), keys::down});
  // Up and Down ring once each; the function key between them is ignored silently.
  EXPECT_EQ(t.run.host.bells(), 2);
}

TEST(LineEntryTest, TheLineHoldsAtMost255Characters) {
  Typing full({std::string(256, 'a')});
  EXPECT_EQ(full.line, std::string(255, 'a'));
  // The 256th letter is refused with the one bell, and Enter is still accepted on the full line.
  EXPECT_EQ(full.run.host.bells(), 1);

  // Overwriting inside a full line still works; inserting and Right at the end do not.
  Typing edits({std::string(255, 'a'), kHome, "b", kIns, "c", kEnd, kRight});
  EXPECT_EQ(edits.line, "b" + std::string(254, 'a'));
  // One bell is for the "c" refused in insert mode, the other for Right, which would add a blank
  // at the end. Home, Ins and End are silent.
  EXPECT_EQ(edits.run.host.bells(), 2);
}

TEST(LineEntryTest, ScreenShowsTheEditedLine) {
  Typing t({"abcdef", kHome, kDel, kDel, kIns, "X"});
  // Two deletions and one insertion make the text one shorter than "abcdef", so the cell that held
  // the f must be blanked.
  expectRows(snapshotOf(t.run.console), {{1, "? Xcdef"}, {2, ""}});
  EXPECT_EQ(t.run.console.screen().cursorRow(), 2);  // the line end after Enter
}

TEST(LineEntryTest, LongLineWrapsAndScrollsTheWindow) {
  HeadlessRun run;
  run.console.setViewWindow(1, 3);
  // Starting on the window's last row makes the wrap scroll. The 100 letters split into 78 after
  // the prompt and 22 below; the wrap scrolls once and Enter once more, which leaves them on rows
  // 1 and 2.
  run.console.locate(3, 1);
  run.host.press(std::string(100, 'a') + "\r");
  EXPECT_EQ(run.console.readLine("> "), std::string(100, 'a'));
  expectRows(snapshotOf(run.console),
             {{1, "> " + std::string(78, 'a')}, {2, std::string(22, 'a')}, {3, ""}});

  // Deleting at the start of a wrapped line moves both rows of it and blanks the freed cell.
  run.console.clearWindow();
  // With no prompt, 84 letters take 80 cells and 4 more. After the deletion row 1 must still be
  // full, its last cell refilled from row 2, which keeps 3.
  run.host.press(std::string(84, 'b'));
  run.host.pressKey(keys::home);
  run.host.pressKey(keys::del);
  run.host.press("\r");
  EXPECT_EQ(run.console.readLine(""), std::string(83, 'b'));
  expectRows(snapshotOf(run.console), {{1, std::string(80, 'b')}, {2, "bbb"}, {3, ""}});
}

TEST(LineEntryTest, CursorShownOnlyWhileTyping) {
  HeadlessRun run;
  run.host.press("a");
  run.host.pressKey(keys::insert);
  run.host.press("\r");
  run.console.readLine("");
  const std::vector<Snapshot>& waits = run.host.waits();
  // One snapshot for each key waited for: before the "a", before Ins and before Enter. The effect
  // of a key therefore shows in the snapshot after it.
  ASSERT_EQ(waits.size(), 3u);
  EXPECT_TRUE(waits[0].cursorVisible);
  EXPECT_FALSE(waits[1].insertMode);
  EXPECT_TRUE(waits[2].insertMode);
  EXPECT_EQ(waits[1].cursorColumn, 2);
  // The pause adds a wait of its own, taken after readLine has returned.
  run.console.pause(1);
  EXPECT_FALSE(run.host.waits().back().cursorVisible);
}

TEST(LineEntryTest, ReadLineKeepsBlanks) {
  Typing t({"   "});
  EXPECT_EQ(t.line, "   ");
  // Quotes, commas and outer blanks all come back, since readLine applies none of the item rules
  // of inputText.
  Typing u({"  a, \"b\"  "});
  EXPECT_EQ(u.line, "  a, \"b\"  ");
}

TEST(LineEntryTest, InputTextTakesTheOneItem) {
  struct Case {
    std::string reply;
    std::string item;
  };
  // Blanks around the item go, but those inside quotes stay, as do commas there. A quote counts
  // only as the first character of the item, so a "b" keeps its quotes, and the closing quote may
  // be left out.
  for (const Case& c : std::vector<Case>{{"   ", ""},
                                         {"\"1,000\"", "1,000"},
                                         {"  abc  ", "abc"},
                                         {"  \" a b \"  ", " a b "},
                                         {"\"open", "open"},
                                         {"a \"b\"", "a \"b\""}}) {
    HeadlessRun run;
    run.host.press(c.reply + "\r");
    EXPECT_EQ(run.console.inputText("? "), c.item) << c.reply;
    // No key left over means the first reply was accepted whole, its Enter included.
    EXPECT_EQ(run.host.keysLeft(), 0u);
  }
}

TEST(LineEntryTest, InputTextRefusesMoreThanOneItem) {
  // Refused are a second item, text after a closing quote, and a trailing comma, which starts an
  // empty second item.
  for (const std::string reply : {"1,000", "\"a\" b", "a,"}) {
    HeadlessRun run;
    run.host.press(reply + "\r");
    // The second reply answers the repeated prompt and must be queued in advance, like the first.
    run.host.press("7\r");
    EXPECT_EQ(run.console.inputText("N? "), "7") << reply;
    expectRows(snapshotOf(run.console),
               {{1, "N? " + reply}, {2, ""}, {3, "Redo from start"}, {4, "N? 7"}, {5, ""}});
  }
}

TEST(LineEntryTest, CtrlCStopsWithBreakAtTheCursor) {
  struct Case {
    std::string typed;
    std::vector<std::pair<int, std::string>> rows;
  };
  // The prompt and 73 letters take 75 of the 80 columns, so the seven characters of "*Break*"
  // split into five and two.
  const std::string k73(73, 'a');
  const std::vector<Case> cases = {
      {"ab", {{1, "? ab*Break*"}, {2, ""}, {3, "Hit any key to return to system"}, {4, ""}}},
      // Five columns left: "*Break*" wraps instead of starting a new row.
      {k73,
       {{1, "? " + k73 + "*Brea"}, {2, "k*"}, {3, ""}, {4, "Hit any key to return to system"}}},
  };
  for (const Case& c : cases) {
    HeadlessRun run;
    run.host.press(c.typed + "\x03");
    // This key answers "Hit any key to return to system"; Ctrl+C itself is already used up by the
    // break.
    run.host.press("x");
    // readLine is called inside run.run, which turns the break into kBreakStatus.
    const std::optional<int> status = run.run([](Console& con) { con.readLine("? "); });
    EXPECT_EQ(status, kBreakStatus);
    expectRows(snapshotOf(run.console), c.rows);
  }
}

}  // namespace
}  // namespace console
