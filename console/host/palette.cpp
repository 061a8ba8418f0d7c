// PC colours on the terminal's palette.
#include "console/host/palette.hpp"

namespace console {

namespace {

constexpr int kSixteenPairs = 1 + 8 * 16;
constexpr int kEightPairs = 64;

// With eight colours, light grey on black is pair 0, the pair a terminal starts in.
int eightColourPair(int foreground, int background) {
  return (ansiColour(foreground & 7) ^ 7) | (ansiColour(background) << 3);
}

}  // namespace

ColourDepth colourDepth(bool hasColours, int colours, int pairs) {
  if (!hasColours || colours < 8 || pairs < kEightPairs) return ColourDepth::none;
  if (colours >= 16 && pairs >= kSixteenPairs) return ColourDepth::sixteen;
  return ColourDepth::eight;
}

int ansiColour(int pc) { return ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2) | (pc & 8); }

CellStyle cellStyle(std::uint8_t attr, ColourDepth depth) {
  const int foreground = attr & 0x0F;
  const int background = (attr >> 4) & 0x07;
  CellStyle style;
  style.blink = (attr & 0x80) != 0;
  switch (depth) {
    case ColourDepth::sixteen:
      style.pair = 1 + background * 16 + foreground;
      break;
    case ColourDepth::eight:
      style.pair = eightColourPair(foreground, background);
      style.bold = (foreground & 8) != 0;
      break;
    case ColourDepth::none:
      // Light text on a dark background shows as it is, dark on light in reverse video.
      style.bold = (foreground & 8) != 0;
      style.reverse = background == 7 || (background != 0 && foreground == 0);
      break;
  }
  return style;
}

std::vector<PairColours> pairColours(ColourDepth depth) {
  std::vector<PairColours> pairs;
  for (int background = 0; background < 8; ++background) {
    if (depth == ColourDepth::sixteen) {
      for (int foreground = 0; foreground < 16; ++foreground) {
        pairs.push_back(
            {1 + background * 16 + foreground, ansiColour(foreground), ansiColour(background)});
      }
    } else if (depth == ColourDepth::eight) {
      for (int foreground = 0; foreground < 8; ++foreground) {
        const int pair = eightColourPair(foreground, background);
        if (pair != 0) pairs.push_back({pair, ansiColour(foreground), ansiColour(background)});
      }
    }
  }
  return pairs;
}

}  // namespace console
