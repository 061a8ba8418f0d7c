// Drawing the screen model with curses: one cchar_t row of 80 cells per model row.
#include "console/host/terminal_painter.hpp"

#include <curses.h>

#include <algorithm>

#include "console/cp437.hpp"
#include "console/host/glyph_fallback.hpp"
#include "console/host/palette.hpp"
#include "console/host/small_terminal.hpp"

namespace console {

namespace {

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

attr_t attributes(const CellStyle& style) {
  attr_t result = A_NORMAL;
  if (style.bold) result |= A_BOLD;
  if (style.blink) result |= A_BLINK;
  if (style.reverse) result |= A_REVERSE;
  return result;
}

cchar_t cellGlyph(const Cell& cell, ColourDepth depth, bool unicode) {
  const CellStyle style = cellStyle(cell.attr, depth);
  attr_t attrs = attributes(style);
  wchar_t text[CCHARW_MAX + 1] = {};
  if (unicode) {
    text[0] = static_cast<wchar_t>(cp437ToUnicode(cell.code));
  } else if (const cchar_t* line = lineDrawing(lineGlyph(cell.code))) {
    attr_t lineAttrs = 0;
    short linePair = 0;
    getcchar(line, text, &lineAttrs, &linePair, nullptr);
    attrs |= lineAttrs;
  } else {
    text[0] = static_cast<wchar_t>(asciiGlyph(cell.code));
  }
  cchar_t glyph;
  setcchar(&glyph, text, attrs, static_cast<short>(style.pair), nullptr);
  return glyph;
}

}  // namespace

TerminalPainter::TerminalPainter(TerminalSession& session) : session_(session) {}

void TerminalPainter::paint(const ScreenView& view) {
  const bool same =
      drawnValid_ && view.cells == shown_.cells && view.cursorRow == shown_.cursorRow &&
      view.cursorColumn == shown_.cursorColumn && view.cursorVisible == shown_.cursorVisible &&
      view.insertMode == shown_.insertMode;
  if (same) return;
  shown_ = {view.cells, view.cursorRow, view.cursorColumn, view.cursorVisible, view.insertMode};
  draw(false);
}

void TerminalPainter::repaint() {
  drawnValid_ = false;
  noticeShown_ = false;
  erase();
  clearok(curscr, TRUE);
  draw(true);
}

void TerminalPainter::draw(bool everything) {
  const ScreenView view{shown_.cells, shown_.cursorRow, shown_.cursorColumn, shown_.cursorVisible,
                        shown_.insertMode};
  const std::optional<int> first = firstShownRow(session_.height(), session_.width(), view);
  if (!first) {
    drawNotice();
    return;
  }
  if (noticeShown_ || *first != drawnFirst_) {
    erase();
    noticeShown_ = false;
    drawnFirst_ = *first;
    everything = true;
  }
  const int last = std::min(kRows, *first + session_.height() - 1);
  for (int row = *first; row <= last; ++row) {
    const auto begin = shown_.cells.begin() + cellIndex(row, 1);
    if (everything || !drawnValid_ ||
        !std::equal(begin, begin + kColumns, drawn_.begin() + cellIndex(row, 1))) {
      drawRow(row, row - *first);
    }
  }
  drawn_ = shown_.cells;
  drawnValid_ = true;
  wmove(stdscr, std::clamp(shown_.cursorRow, *first, last) - *first, shown_.cursorColumn - 1);
  wnoutrefresh(stdscr);
  doupdate();
  session_.showCursor(shown_.cursorVisible, shown_.insertMode);
}

void TerminalPainter::drawRow(int row, int line) {
  cchar_t cells[kColumns];
  for (int column = 0; column < kColumns; ++column) {
    cells[column] = cellGlyph(shown_.cells[cellIndex(row, column + 1)], session_.colourDepth(),
                              session_.unicode());
  }
  mvwadd_wchnstr(stdscr, line, 0, cells, kColumns);
}

void TerminalPainter::drawNotice() {
  if (noticeShown_) return;
  erase();
  const std::vector<std::string> lines = smallTerminalNotice(session_.width(), session_.height());
  for (int line = 0; line < static_cast<int>(lines.size()) && line < session_.height(); ++line) {
    mvaddstr(line, 0, lines[static_cast<std::size_t>(line)].c_str());
  }
  wnoutrefresh(stdscr);
  doupdate();
  session_.showCursor(false, false);
  noticeShown_ = true;
  drawnValid_ = false;
}

}  // namespace console
