// The small terminal: which screen rows it shows, and its notice wrapped between words.
#include "console/host/small_terminal.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace console {
namespace {

Cells withLastRow(std::uint8_t code) {
  Cells cells{};
  cells[cellIndex(kRows, 41)].code = code;
  return cells;
}

TEST(SmallTerminalTest, TheRowsShownDependOnTheSizeAndOnRow25) {
  const Cells blank{};
  const Cells text = withLastRow('x');
  const Cells nbsp = withLastRow(255);
  const struct {
    const char* name;
    int height;
    int width;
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
    const ScreenView view{c.cells, c.cursorRow, 1, c.cursorVisible, false};
    EXPECT_EQ(firstShownRow(c.height, c.width, view), c.first) << c.name;
  }
}

std::string wholeNotice(int width, int height) {
  std::ostringstream text;
  text << "This program needs a terminal of 80 columns and 25 rows; this one is " << width << " x "
       << height << ". Make the window larger, or press Ctrl+C to end.";
  return text.str();
}

TEST(SmallTerminalTest, TheNoticeWrapsBetweenWordsAtAnyWidth) {
  EXPECT_EQ(smallTerminalNotice(200, 20), std::vector<std::string>{wholeNotice(200, 20)});
  EXPECT_EQ(smallTerminalNotice(20, 10),
            (std::vector<std::string>{"This program needs a", "terminal of 80",
                                      "columns and 25 rows;", "this one is 20 x 10.",
                                      "Make the window", "larger, or press", "Ctrl+C to end."}));
  for (int width = 8; width <= 130; ++width) {
    const std::string size = std::to_string(width) + " x 20.";  // kept on one line
    std::string joined;
    bool sizeWhole = false;
    for (const std::string& line : smallTerminalNotice(width, 20)) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(width)) << width;
      EXPECT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ') << width;
      joined += (joined.empty() ? "" : " ") + line;
      sizeWhole = sizeWhole || line.find(size) != std::string::npos;
    }
    EXPECT_EQ(joined, wholeNotice(width, 20)) << width;
    EXPECT_TRUE(sizeWhole) << width;
  }
  // Narrower than its longest word: only that word is broken.
  const std::vector<std::string> narrow = smallTerminalNotice(4, 3);
  EXPECT_EQ(std::vector<std::string>(narrow.begin(), narrow.begin() + 3),
            (std::vector<std::string>{"This", "prog", "ram"}));
}

}  // namespace
}  // namespace console
