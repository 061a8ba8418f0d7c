// The PC text attribute on a terminal: colour pairs for terminals with 16 or 8 colours (or
// none), bright foregrounds, blink. Pure; the terminal host defines the pairs with curses.
#pragma once

#include <cstdint>
#include <vector>

namespace console {

enum class ColourDepth {
  none,     // attributes only
  eight,    // 8 colours and 64 pairs: bright foregrounds as bold
  sixteen,  // 16 colours and at least 129 pairs
};

ColourDepth colourDepth(bool hasColours, int colours, int pairs);

/// The terminal's (ANSI) number of a PC colour 0-15: blue and red, cyan and brown swap places.
int ansiColour(int pc);

struct CellStyle {
  int pair = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const CellStyle&) const = default;
};

/// The pair and attributes that show a PC attribute (bit 7 blink, bits 4-6 background, bits 0-3
/// foreground).
CellStyle cellStyle(std::uint8_t attr, ColourDepth depth);

struct PairColours {
  int pair;
  int foreground;  // terminal colour numbers
  int background;
};

/// The pairs to define for a depth. With eight colours pair 0 must be light grey on black.
std::vector<PairColours> pairColours(ColourDepth depth);

}  // namespace console
