// What the terminal's terminfo entry says it can do, read once: the strings the painter sends
// (padding removed, empty where the entry has none), the flags it must respect, and the glyph
// each code page 437 code is drawn with.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace console {

/// How one code page 437 code is sent: its bytes (UTF-8 or one byte of the locale), and whether
/// they belong to the terminal's line-drawing set.
struct Glyph {
  std::array<char, 4> bytes{};
  std::uint8_t size = 0;
  bool lineDrawing = false;
};

using Glyphs = std::array<Glyph, 256>;

class TerminalCapabilities {
 public:
  /// The entry of the terminal set up last (setupterm or newterm).
  static TerminalCapabilities fromTerminfo();
  /// The entry of a terminal type, without a terminal (for measuring the painter); false in ok
  /// when terminfo does not know it.
  static TerminalCapabilities ofType(const char* name, bool& ok);

  std::string clear;     // clear the screen, cursor home
  std::string resetPen;  // sgr0: every attribute off
  std::string bold;
  std::string blink;
  std::string reverse;
  std::string defaultColours;  // op
  std::string lineDrawingOn;   // smacs
  std::string lineDrawingOff;  // rmacs
  std::string carriageReturn;
  std::string cursorUp;       // cuu1: one line up, not past the top
  std::string scrollForward;  // ind: at the bottom of the scroll region, moves it up one line
  std::string cursorHidden;
  std::string cursorNormal;
  std::string cursorVeryVisible;
  std::string autoMarginOn;       // smam
  std::string autoMarginOff;      // rmam
  bool autoMargin = false;        // am: writing the last column wraps
  bool newlineGlitch = false;     // xenl: ... only when the next character comes
  bool moveInAttributes = false;  // msgr: the cursor may move with attributes on
  bool backgroundErase = false;   // bce: erasing and scrolling fill with the background
  int colours = 0;
  int pairs = 0;

  /// Each is empty where the terminal cannot do it. Lines and columns count from 0.
  std::string moveTo(int line, int column) const;
  std::string scrollRegion(int top, int bottom) const;
  std::string foreground(int colour) const;  // a terminal (ANSI) colour number
  std::string background(int colour) const;
  /// The DECSCUSR shape (Ss), for terminals that have it.
  std::string cursorShape(int shape) const;
  bool hasCursorShape() const { return !cursorShape_.empty(); }
  bool hasScrollRegion() const { return !scrollRegion_.empty() && !scrollForward.empty(); }

 private:
  // The strings with parameters, as the entry has them (tiparm fills them in).
  std::string moveTo_;
  std::string scrollRegion_;
  std::string foreground_;
  bool foregroundAnsi_ = false;  // setaf, else setf in the PC's own colour order
  std::string background_;
  bool backgroundAnsi_ = false;
  std::string cursorShape_;
};

/// The text of a terminfo string without its padding ("$<5>"), which only tputs understands.
std::string withoutPadding(const char* text);

/// The glyphs of the 256 codes: their Unicode characters in UTF-8, or, without a UTF-8 locale,
/// the terminal's line-drawing set for the box characters and ASCII for the rest. Needs a
/// curses screen for the line-drawing set.
Glyphs terminalGlyphs(bool unicode);

}  // namespace console
