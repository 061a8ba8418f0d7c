// Reading the terminfo entry, and the glyph table.
#include "console/host/terminal_capabilities.hpp"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "console/cp437.hpp"
#include "console/host/glyph_fallback.hpp"
#include "console/host/palette.hpp"
#include "console/host/terminfo_string.hpp"

namespace console {

namespace {

// A capability without parameters, ready to send: padding is taken out here, and a null value
// becomes an empty string.
std::string text(const char* name) { return withoutPadding(capability(name)); }

// tigetflag gives 0 for a flag the entry lacks and -1 for a name that is no boolean capability, so
// only a positive value counts as set.
bool flag(const char* name) { return tigetflag(name) > 0; }

// Kept with its padding, because the parameters are still to be filled in; formatted() strips the
// result. An absent capability becomes the empty string that formatted() checks for.
std::string pattern(const char* name) {
  const char* value = capability(name);
  return value != nullptr ? value : "";
}

// tiparm returns a buffer of its own that a later call reuses, so the result is copied into a
// string at once. A pattern that takes one parameter ignores second.
std::string formatted(const std::string& pattern, int first, int second = 0) {
  if (pattern.empty()) return {};
  return withoutPadding(tiparm(pattern.c_str(), first, second));
}

// The tees are named here by where their arm points and in curses by the side their stem is on, so
// teeRight is WACS_LTEE. The WACS_ macros read a table that curses fills when it starts its
// screen, so that must have happened first.
const cchar_t* lineDrawing(LineGlyph glyph) {
  switch (glyph) {
    case LineGlyph::horizontal:
      return WACS_HLINE;
    case LineGlyph::vertical:
      return WACS_VLINE;
    case LineGlyph::upperLeft:
      return WACS_ULCORNER;
    case LineGlyph::upperRight:
      return WACS_URCORNER;
    case LineGlyph::lowerLeft:
      return WACS_LLCORNER;
    case LineGlyph::lowerRight:
      return WACS_LRCORNER;
    case LineGlyph::teeRight:
      return WACS_LTEE;
    case LineGlyph::teeLeft:
      return WACS_RTEE;
    case LineGlyph::teeDown:
      return WACS_TTEE;
    case LineGlyph::teeUp:
      return WACS_BTEE;
    case LineGlyph::cross:
      return WACS_PLUS;
    case LineGlyph::block:
      return WACS_BLOCK;
    case LineGlyph::shade:
      return WACS_CKBOARD;
    case LineGlyph::degree:
      return WACS_DEGREE;
    case LineGlyph::plusMinus:
      return WACS_PLMINUS;
    case LineGlyph::pi:
      return WACS_PI;
    case LineGlyph::sterling:
      return WACS_STERLING;
    case LineGlyph::bullet:
      return WACS_BULLET;
    case LineGlyph::arrowLeft:
      return WACS_LARROW;
    case LineGlyph::arrowRight:
      return WACS_RARROW;
    case LineGlyph::arrowUp:
      return WACS_UARROW;
    case LineGlyph::arrowDown:
      return WACS_DARROW;
    case LineGlyph::lessEqual:
      return WACS_LEQUAL;
    case LineGlyph::greaterEqual:
      return WACS_GEQUAL;
    case LineGlyph::diamond:
      return WACS_DIAMOND;
    case LineGlyph::none:
      return nullptr;
  }
  return nullptr;
}

Glyph singleByte(char c, bool lineDrawingSet) {
  Glyph glyph;
  glyph.bytes[0] = c;
  glyph.size = 1;
  glyph.lineDrawing = lineDrawingSet;
  return glyph;
}

// Curses' line-drawing glyph: a character of the terminal's alternate set where its entry maps
// one, curses' own ASCII stand-in where it does not.
Glyph fromLineDrawing(const cchar_t* line, std::uint8_t code) {
  // Zeroed, so that if getcchar fails the first character is 0 and the ASCII glyph is used below.
  wchar_t characters[CCHARW_MAX + 1] = {};
  attr_t attrs = 0;
  short pair = 0;
  getcchar(line, characters, &attrs, &pair, nullptr);
  const bool alternate = (attrs & A_ALTCHARSET) != 0;
  // Only one ASCII byte fits this path: a wide character such as U+2500 falls back to the ASCII
  // glyph, outside the alternate set.
  if (characters[0] <= 0 || characters[0] > 0x7E) return singleByte(asciiGlyph(code), false);
  return singleByte(static_cast<char>(characters[0]), alternate);
}

Glyph utf8Glyph(std::uint8_t code) {
  // The explicit length of 1 keeps code 0 a character rather than the end of a string.
  const std::string bytes = cp437ToUtf8(std::string_view(reinterpret_cast<const char*>(&code), 1));
  Glyph glyph;
  glyph.size = static_cast<std::uint8_t>(std::min(bytes.size(), glyph.bytes.size()));
  std::memcpy(glyph.bytes.data(), bytes.data(), glyph.size);
  return glyph;
}

}  // namespace

// Padding such as $<5> is a delay meant for tputs, not bytes for the terminal: "ab$<5>c" becomes
// "abc". A "$<" that is never closed is kept as text.
std::string withoutPadding(const char* text) {
  std::string result;
  if (text == nullptr) return result;
  for (const char* c = text; *c != '\0'; ++c) {
    if (c[0] == '$' && c[1] == '<') {
      const char* end = std::strchr(c, '>');
      if (end != nullptr) {
        // Left on the '>', which the loop's own step then passes.
        c = end;
        continue;
      }
    }
    result += *c;
  }
  return result;
}

// Reads whichever entry cur_term points to, so setupterm or curses must have loaded one before.
TerminalCapabilities TerminalCapabilities::fromTerminfo() {
  TerminalCapabilities caps;
  caps.clear = text("clear");
  caps.resetPen = text("sgr0");
  caps.bold = text("bold");
  caps.blink = text("blink");
  caps.reverse = text("rev");
  caps.defaultColours = text("op");
  caps.lineDrawingOn = text("smacs");
  caps.lineDrawingOff = text("rmacs");
  caps.carriageReturn = text("cr");
  caps.cursorUp = text("cuu1");
  caps.scrollForward = text("ind");
  caps.cursorHidden = text("civis");
  caps.cursorNormal = text("cnorm");
  caps.cursorVeryVisible = text("cvvis");
  caps.autoMarginOn = text("smam");
  caps.autoMarginOff = text("rmam");
  caps.autoMargin = flag("am");
  caps.newlineGlitch = flag("xenl");
  caps.moveInAttributes = flag("msgr");
  caps.backgroundErase = flag("bce");
  // tigetnum is negative for an absent number; 0 makes colourDepth() choose no colours.
  caps.colours = std::max(tigetnum("colors"), 0);
  caps.pairs = std::max(tigetnum("pairs"), 0);
  caps.moveTo_ = pattern("cup");
  caps.scrollRegion_ = pattern("csr");
  caps.foreground_ = pattern("setaf");
  // Noted before the fallback fills the same field, since afterwards the two kinds of pattern
  // can't be told apart.
  caps.foregroundAnsi_ = !caps.foreground_.empty();
  if (caps.foreground_.empty()) caps.foreground_ = pattern("setf");
  caps.background_ = pattern("setab");
  caps.backgroundAnsi_ = !caps.background_.empty();
  if (caps.background_.empty()) caps.background_ = pattern("setb");
  caps.cursorShape_ = pattern("Ss");
  return caps;
}

TerminalCapabilities TerminalCapabilities::ofType(const char* name, bool& ok) {
  TERMINAL* const previous = cur_term;
  int error = 0;
  // With an error pointer given, setupterm returns on failure instead of printing a message and
  // exiting.
  ok = setupterm(name, STDOUT_FILENO, &error) == OK;
  TerminalCapabilities caps;
  if (ok) {
    caps = fromTerminfo();
    // The strings in caps are copies, so they outlive the entry freed here.
    del_curterm(cur_term);
  }
  // setupterm replaced the current entry; the caller's is put back on failure too.
  set_curterm(previous);
  return caps;
}

// Line and column count from 0, as cup expects; a pattern with %i adds the 1 itself.
std::string TerminalCapabilities::moveTo(int line, int column) const {
  return formatted(moveTo_, line, column);
}

std::string TerminalCapabilities::scrollRegion(int top, int bottom) const {
  return formatted(scrollRegion_, top, bottom);
}

// setf and setb number the colours in the PC's order (blue 1, red 4), which swaps back the same
// way it swapped.
std::string TerminalCapabilities::foreground(int colour) const {
  return formatted(foreground_, foregroundAnsi_ ? colour : ansiColour(colour));
}

std::string TerminalCapabilities::background(int colour) const {
  // Chosen apart from the foreground, as an entry may have setaf without setab. With setb, colour
  // 3 is sent as 6.
  return formatted(background_, backgroundAnsi_ ? colour : ansiColour(colour));
}

std::string TerminalCapabilities::cursorShape(int shape) const {
  return formatted(cursorShape_, shape);
}

Glyphs terminalGlyphs(bool unicode) {
  Glyphs glyphs;
  for (int value = 0; value < 256; ++value) {
    const auto code = static_cast<std::uint8_t>(value);
    // With unicode the curses table is never touched.
    const cchar_t* line = unicode ? nullptr : lineDrawing(lineGlyph(code));
    if (unicode) {
      glyphs[code] = utf8Glyph(code);
    } else if (line != nullptr) {
      glyphs[code] = fromLineDrawing(line, code);
    } else {
      glyphs[code] = singleByte(asciiGlyph(code), false);
    }
  }
  return glyphs;
}

}  // namespace console
