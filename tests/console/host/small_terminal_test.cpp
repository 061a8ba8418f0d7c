// The small terminal: which screen rows it shows, and its notice wrapped between words.
#include "console/host/small_terminal.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace console {
namespace {

// Every other cell keeps its zero value, so row kRows is blank but for the one code at column 41.
// A test can then tell whether that single cell counts as text.
Cells withLastRow(std::uint8_t code) {
  Cells cells{};
  cells[cellIndex(kRows, 41)].code = code;
  return cells;
}

// With 24 rows one of the 25 is left out: first row 1 shows rows 1 to 24, first row 2 shows 2 to
// 25. Text on row 25 or a visible cursor there asks for 2; a hidden cursor on row 25 does not.
TEST(SmallTerminalTest, TheRowsShownDependOnTheSizeAndOnRow25) {
  const Cells blank{};
  const Cells text = withLastRow('x');
  const Cells nbsp = withLastRow(255);
  const struct {
    const char* name;
    int height;
    int width;
    // A reference, so the screens declared above must outlive the table.
    const Cells& cells;
    int cursorRow;
    bool cursorVisible;
    std::optional<int> first;
  } cases[] = {
      {"80 x 25", 25, 80, text, 1, false, 1},
      {"larger", 40, 132, text, 25, true, 1},
      {"80 x 24, row 25 blank", 24, 80, blank, 25, false, 1},
      {"80 x 24, row 25 holds text", 24, 80, text, 1, false, 2},
      {"80 x 24, a no-break space is blank", 24, 80, nbsp, 1, false, 1},
      {"80 x 24, typing on row 25", 24, 80, blank, 25, true, 2},
      {"100 x 24", 24, 100, text, 1, false, 2},
      {"79 columns", 25, 79, blank, 1, false, std::nullopt},
      {"23 rows", 23, 80, blank, 1, false, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(firstShownRow(c.height, c.width, c.cells, c.cursorRow, c.cursorVisible), c.first)
        << c.name;
  }
}

// Must match the painted notice word for word, since the size sweep below compares prefixes
// against it.
std::string wholeNotice(int width, int height) {
  std::ostringstream text;
  text << "This program needs a terminal of 80 columns and 24 rows; this one is " << width << " x "
       << height << ". Make the window larger. Press Ctrl+C to end.";
  return text.str();
}

// Undoes the wrapping with one space per line break. A word broken over two lines gains a space
// and no longer matches the notice.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  return text;
}

TEST(SmallTerminalTest, TheNoticeNamesTheSizeNeededAndWrapsBetweenWords) {
  EXPECT_EQ(smallTerminalNotice(200, 20), std::vector<std::string>{wholeNotice(200, 20)});
  // The first sentence takes 77 columns, so "Make" would end at column 82 and starts a new line.
  EXPECT_EQ(smallTerminalNotice(80, 23),
            (std::vector<std::string>{
                "This program needs a terminal of 80 columns and 24 rows; this one is 80 x 23.",
                "Make the window larger. Press Ctrl+C to end."}));
  // Several of these lines fill all 20 columns: a line may be exactly as wide as the terminal.
  EXPECT_EQ(smallTerminalNotice(20, 10),
            (std::vector<std::string>{"This program needs a", "terminal of 80",
                                      "columns and 24 rows;", "this one is 20 x 10.",
                                      "Make the window", "larger. Press Ctrl+C", "to end."}));
}

// At 20 x 5 the notice would need seven lines, so the last row goes to how to end and the four
// above keep the first words. At 8 x 3 how to end takes every row.
TEST(SmallTerminalTest, ACutNoticeKeepsItsFirstWordsAndHowToEnd) {
  const struct {
    int width;
    int height;
    std::vector<std::string> lines;
  } cases[] = {
      {20,
       5,
       {"This program needs a", "terminal of 80", "columns and 24 rows;", "this one is 20 x 5.",
        "Press Ctrl+C to end."}},
      {30, 2, {"This program needs a terminal", "Press Ctrl+C to end."}},
      {30, 1, {"Press Ctrl+C to end."}},
      {8, 3, {"Press", "Ctrl+C", "to end."}},
      // Narrower than a word of it: only then is a word broken.
      {4, 3, {"Pres", "s", "Ctrl"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(smallTerminalNotice(c.width, c.height), c.lines) << c.width << " x " << c.height;
  }
}

// The widths run past 123 columns, where the whole notice fits on one line.
TEST(SmallTerminalTest, TheNoticeFitsAtAnySizeAndAlwaysSaysHowToEnd) {
  const std::string howToEnd = "Press Ctrl+C to end.";
  for (int width = 1; width <= 130; ++width) {
    for (int height = 1; height <= 12; ++height) {
      SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
      const std::vector<std::string> lines = smallTerminalNotice(width, height);
      // Stops here on an empty result, because front() is called on the lines below.
      ASSERT_FALSE(lines.empty());
      EXPECT_LE(lines.size(), static_cast<std::size_t>(height));
      for (const std::string& line : lines) {
        EXPECT_LE(line.size(), static_cast<std::size_t>(width));
        EXPECT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ');
      }
      const std::string text = joined(lines);
      // "Press Ctrl+C to end." in whole words takes 1 line from 20 columns, 2 from 12
      // ("Press Ctrl+C", "to end."), 3 from 7 and 4 at 6.
      const int endLines = width >= 20 ? 1 : width >= 12 ? 2 : width >= 7 ? 3 : width == 6 ? 4 : 99;
      // 99 is above every height tried, so widths under 6, too narrow for "Ctrl+C", go to the else
      // branch.
      if (height >= endLines) {
        // Room for how to end in whole words: it is there, after the notice's first words.
        ASSERT_TRUE(text.ends_with(howToEnd)) << text;
        // Keeps the space before "Press", so a notice cut inside a word fails the comparison: "nee
        // " does not begin "needs a".
        const std::string first = text.substr(0, text.size() - howToEnd.size());
        const std::string whole = wholeNotice(width, height);
        EXPECT_EQ(whole.compare(0, first.size(), first), 0) << text;
        EXPECT_TRUE(first.empty() || whole[first.size() - 1] == ' ') << text;
      } else {
        // Only the first line is compared, as how to end may itself be cut or broken here, such as
        // "Pres" at 4 columns.
        EXPECT_EQ(howToEnd.find(lines.front()), 0u) << text;
      }
    }
  }
}

}  // namespace
}  // namespace console
