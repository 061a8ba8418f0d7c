// PC attributes on terminals with 16, 8 or no colours.
#include "console/host/palette.hpp"

#include <gtest/gtest.h>

#include <set>

namespace console {
namespace {

// Checks how a PC attribute byte becomes terminal colours, bold, blink and reverse at each colour
// depth. The colour tests go through shown(), which looks up a style's pair in the list for the
// same depth, so the styles and the pair definitions are tested as one.
TEST(PaletteTest, PcColoursSwapBlueAndRedAgainstTheTerminalOrder) {
  // Bits 0 and 2 change places and bit 3 stays: 6 (0110) becomes 3 (0011), and 9 (1001) becomes 12
  // (1100).
  const int terminal[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(ansiColour(pc), terminal[pc]) << "PC colour " << pc;
}

// Sixteen foregrounds on eight backgrounds take 128 pairs besides pair 0, hence the step at 129.
// Eight on eight fit in 64 with pair 0 as one of them.
TEST(PaletteTest, DepthFollowsTheColoursAndPairsOfTheTerminal) {
  const struct {
    bool hasColours;
    int colours;
    int pairs;
    ColourDepth depth;
  } cases[] = {
      {true, 256, 65536, ColourDepth::sixteen},  // xterm-256color, tmux-256color
      {true, 16, 129, ColourDepth::sixteen},    {true, 16, 128, ColourDepth::eight},
      {true, 8, 64, ColourDepth::eight},  // xterm, screen, linux
      {true, 8, 63, ColourDepth::none},         {false, 0, 0, ColourDepth::none},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(colourDepth(c.hasColours, c.colours, c.pairs), c.depth)
        << c.colours << " colours, " << c.pairs << " pairs";
  }
}

struct Shown {
  int foreground;
  int background;
  bool bold;
  bool blink;
  bool operator==(const Shown&) const = default;
};

// What the terminal shows for an attribute, from the pairs the host defines.
Shown shown(std::uint8_t attr, ColourDepth depth) {
  const CellStyle style = cellStyle(attr, depth);
  // Stays as it is when the style's pair is not in the list, so an undefined pair fails the cases
  // that expect other colours.
  Shown result{7, 0, style.bold, style.blink};  // pair 0: light grey on black
  for (const PairColours& pair : pairColours(depth)) {
    if (pair.pair == style.pair)
      result = {pair.foreground, pair.background, style.bold, style.blink};
  }
  return result;
}

// Bit 7 is blink, bits 4 to 6 the background and the low four bits the foreground: 0x8E blinks, on
// 0, with PC colour 14, which is terminal colour 11.
TEST(PaletteTest, SixteenColoursShowEveryForegroundAsItsOwnColour) {
  const struct {
    std::uint8_t attr;
    Shown terminal;
  } cases[] = {
      {0x07, {7, 0, false, false}},  {0x5A, {10, 5, false, false}},  // light green on magenta
      {0x5F, {15, 5, false, false}}, {0x5B, {14, 5, false, false}},  // bright white, light cyan
      {0x41, {4, 1, false, false}},  {0x8E, {11, 0, false, true}},   // blue on red; blinking yellow
      {0x16, {3, 4, false, false}},  {0x70, {0, 7, false, false}},   // brown on blue; black on grey
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shown(c.attr, ColourDepth::sixteen), c.terminal) << "attribute " << +c.attr;
  }
}

// The foreground's bit 3 turns into bold: in 0xCE, PC colour 14 becomes 6, shown as terminal
// colour 3 in bold.
TEST(PaletteTest, EightColoursShowBrightForegroundsAsBold) {
  const struct {
    std::uint8_t attr;
    Shown terminal;
  } cases[] = {
      {0x07, {7, 0, false, false}}, {0x5A, {2, 5, true, false}},  {0x5F, {7, 5, true, false}},
      {0x08, {0, 0, true, false}},  {0x41, {4, 1, false, false}}, {0xCE, {3, 1, true, true}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shown(c.attr, ColourDepth::eight), c.terminal) << "attribute " << +c.attr;
  }
}

TEST(PaletteTest, PairsAreDistinctAndWithinTheTerminalsLimit) {
  const struct {
    ColourDepth depth;
    int limit;
    std::size_t count;
  } cases[] = {{ColourDepth::sixteen, 129, 128}, {ColourDepth::eight, 64, 63}};
  for (const auto& c : cases) {
    // The set drops repeated numbers, so its size reaches the count only if no two entries share a
    // pair.
    std::set<int> pairs;
    for (const PairColours& pair : pairColours(c.depth)) {
      EXPECT_GT(pair.pair, 0);
      EXPECT_LT(pair.pair, c.limit);
      pairs.insert(pair.pair);
    }
    EXPECT_EQ(pairs.size(), c.count);
  }
}

TEST(PaletteTest, WithoutColoursDarkOnLightShowsInReverse) {
  EXPECT_FALSE(cellStyle(0x07, ColourDepth::none).reverse);
  EXPECT_TRUE(cellStyle(0x70, ColourDepth::none).reverse);
  EXPECT_TRUE(cellStyle(0x0F, ColourDepth::none).bold);
}

}  // namespace
}  // namespace console
