// The scroll region's end: the choice counted at every end on a few windows, and the choice
// that asks only for the lines it needs held to it over random windows.
#include "console/host/scroll_region.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace console {
namespace {

// A window's lines from top as letters: 's' stays, 'm' moves, 'b' both, '.' neither.
struct Window {
  LineMask stays = 0;
  LineMask moves = 0;
};

Window windowOf(int top, const std::string& lines) {
  Window window;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineMask line = LineMask{1} << (static_cast<std::size_t>(top) + i);
    if (lines[i] == 's' || lines[i] == 'b') window.stays |= line;
    if (lines[i] == 'm' || lines[i] == 'b') window.moves |= line;
  }
  return window;
}

TEST(ScrollRegionTest, TheEndLeavesTheMostLinesShowingTheirRows) {
  struct Case {
    const char* lines;
    int shift;
    int end;  // from the window's top, -1: no scroll
  };
  const Case cases[] = {
      {"mmmm.", 1, 4},   // rows scrolled by one, a new last line
      {"mmm.s", 1, 3},   // the last line already shows its row: the region stops above it
      {"mm..", 2, 3},    // two new lines
      {"ssss", 1, -1},   // every line shows its row: no scroll
      {"m...", 1, 1},    // one line to win, none to lose
      {"s...", 1, -1},   // one line to win, one to lose
      {"mm...", 1, 2},   // the first of equal ends
      {"bbbb.", 1, -1},  // lines alike: the scroll wins nothing
      {"mmsmm", 1, 4},   // a staying line inside the region is given up for the others
  };
  constexpr int kTop = 9;
  for (const Case& c : cases) {
    const Window window = windowOf(kTop, c.lines);
    const int bottom = kTop + static_cast<int>(std::string(c.lines).size()) - 1;
    const int want = c.end < 0 ? -1 : kTop + c.end;
    EXPECT_EQ(bestRegionEnd(window.stays, window.moves, kTop, bottom, c.shift), want) << c.lines;
  }
}

TEST(ScrollRegionTest, AskingForFewerLinesMakesTheSameChoice) {
  std::mt19937 random(11);
  for (int trial = 0; trial < 200000; ++trial) {
    const int top = static_cast<int>(random() % 24);
    const int bottom = top + 1 + static_cast<int>(random() % static_cast<unsigned>(24 - top));
    const int shift = 1 + static_cast<int>(random() % static_cast<unsigned>(bottom - top));
    // Mostly moving lines and few staying ones, as after a scroll, or anything.
    const unsigned moveOdds = trial % 2 == 0 ? 15 : 2;
    const unsigned stayOdds = trial % 3 == 0 ? 2 : 8;
    Window window;
    for (int line = top; line <= bottom; ++line) {
      const LineMask at = LineMask{1} << line;
      if (line + shift <= bottom && random() % 16 < moveOdds) window.moves |= at;
      if (random() % stayOdds == 0) window.stays |= at;
    }
    const auto stays = [&](int line) {
      EXPECT_TRUE(line >= top && line <= bottom) << "asked for line " << line;
      return hasLine(window.stays, line);
    };
    ASSERT_EQ(regionEnd(window.moves, stays, top, bottom, shift),
              bestRegionEnd(window.stays, window.moves, top, bottom, shift))
        << "trial " << trial << ": lines " << top << " to " << bottom << ", shift " << shift;
  }
}

}  // namespace
}  // namespace console
