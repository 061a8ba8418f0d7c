// Code page 437 glyphs on a terminal without a UTF-8 locale: the line-drawing set for the box
// characters and a few symbols, the nearest ASCII character for the rest. Pure.
#pragma once

#include <cstdint>

namespace console {

/// The terminal's line-drawing glyphs (double lines show as single ones).
enum class LineGlyph {
  none,
  horizontal,
  vertical,
  upperLeft,
  upperRight,
  lowerLeft,
  lowerRight,
  teeRight,  // ├
  teeLeft,   // ┤
  teeDown,   // ┬
  teeUp,     // ┴
  cross,
  block,
  shade,
  degree,
  plusMinus,
  pi,
  sterling,
  bullet,
  arrowLeft,
  arrowRight,
  arrowUp,
  arrowDown,
  lessEqual,
  greaterEqual,
  diamond,
};

LineGlyph lineGlyph(std::uint8_t code);

/// The nearest ASCII character of a code page 437 glyph.
char asciiGlyph(std::uint8_t code);

}  // namespace console
