// The painter: a copy of the terminal's lines, compared with the view cell by cell; the
// differences written with terminfo strings into one buffer.
#include "console/host/terminal_painter.hpp"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "console/host/small_terminal.hpp"

namespace console {

namespace {

// Values of a shown cell beyond code | attribute << 8.
constexpr std::uint32_t kBlank = 1U << 16;    // cleared by the terminal: default colours
constexpr std::uint32_t kUnknown = 1U << 17;  // scrolled in with a background not known

// Unchanged cells between two changes on a line are written again rather than moved past when
// there are at most this many (a cursor move costs about as many bytes).
constexpr int kMergeGap = 6;

// DECSCUSR shapes.
constexpr int kShapeBlinkingBlock = 1;
constexpr int kShapeBlinkingUnderline = 3;

std::uint32_t valueOf(const Cell& cell) {
  return static_cast<std::uint32_t>(cell.code) | static_cast<std::uint32_t>(cell.attr) << 8;
}

std::size_t index(int line, int column) {
  return static_cast<std::size_t>(line * kColumns + column);
}

static_assert(sizeof(Cell) == 2, "cells compare as bytes");

// Whether count cells of a from index first equal those of b from second (whole rows: count 80).
bool sameCells(const Cells& a, const Cells& b, std::size_t first, std::size_t second,
               std::size_t count = kColumns) {
  return std::memcmp(&a[first], &b[second], count * sizeof(Cell)) == 0;
}

}  // namespace

TerminalPainter::TerminalPainter(TerminalCapabilities caps, const Glyphs& glyphs, ColourDepth depth,
                                 PainterOutput& output)
    : caps_(std::move(caps)), glyphs_(glyphs), output_(output) {
  std::vector<PairColours> pairs(1, PairColours{0, -1, -1});
  for (const PairColours& pair : pairColours(depth)) {
    if (pair.pair >= static_cast<int>(pairs.size())) {
      pairs.resize(static_cast<std::size_t>(pair.pair) + 1, PairColours{0, -1, -1});
    }
    pairs[static_cast<std::size_t>(pair.pair)] = pair;
  }
  const Glyph& space = glyphs_[' '];
  const bool plainSpace = space.size == 1 && space.bytes[0] == ' ' && !space.lineDrawing;
  for (int attr = 0; attr < 256; ++attr) {
    const CellStyle style = cellStyle(static_cast<std::uint8_t>(attr), depth);
    Pen& pen = pens_[static_cast<std::size_t>(attr)];
    pen.bold = style.bold;
    pen.blink = style.blink;
    pen.reverse = style.reverse;
    if (style.pair > 0 && style.pair < static_cast<int>(pairs.size())) {
      pen.foreground = pairs[static_cast<std::size_t>(style.pair)].foreground;
      pen.background = pairs[static_cast<std::size_t>(style.pair)].background;
    }
    defaultBlank_[static_cast<std::size_t>(attr)] = plainSpace && pen == Pen{};
  }
  for (int colour = 0; colour < kPaletteColours; ++colour) {
    foregrounds_[static_cast<std::size_t>(colour)] = caps_.foreground(colour);
    backgrounds_[static_cast<std::size_t>(colour)] = caps_.background(colour);
  }
}

void TerminalPainter::paint(const ScreenView& view, TerminalSize size) {
  const bool unchanged =
      haveView_ && view.cursorRow == cursorRow_ && view.cursorColumn == cursorColumn_ &&
      view.cursorVisible == cursorVisible_ && view.insertMode == insertMode_ &&
      view.scroll == scroll_ && sameCells(view.cells, cells_, 0, 0, cells_.size());
  if (unchanged) return;  // the program presents before every poll of the keyboard
  cells_ = view.cells;
  cursorRow_ = view.cursorRow;
  cursorColumn_ = view.cursorColumn;
  cursorVisible_ = view.cursorVisible;
  insertMode_ = view.insertMode;
  scroll_ = view.scroll;
  haveView_ = true;
  draw(size);
}

void TerminalPainter::repaint(TerminalSize size) {
  shownValid_ = false;
  noticeShown_ = false;
  penKnown_ = false;
  penAttr_ = -1;
  atLine_ = -1;
  regionTop_ = regionBottom_ = -1;
  if (haveView_) draw(size);
}

void TerminalPainter::draw(TerminalSize size) {
  frame_.clear();
  if (size.height != height_) regionTop_ = regionBottom_ = -1;
  height_ = size.height;
  const std::optional<int> first =
      firstShownRow(size.height, size.width, cells_, cursorRow_, cursorVisible_);
  if (!first) {
    drawNotice(size);
  } else {
    if (noticeShown_ || !shownValid_ || *first != firstRow_) {
      firstRow_ = *first;
      clearScreen();
    }
    const int lines = std::min(kRows - firstRow_ + 1, size.height);
    scrollWindow(lines);
    for (int line = 0; line < lines; ++line) drawLine(line, size);
    placeCursor(lines);
    drawn_ = cells_;
  }
  shownScroll_ = scroll_;
  if (!frame_.empty()) output_.send(frame_);
}

void TerminalPainter::clearScreen() {
  resetPen();  // a terminal that erases with the background would clear in the last colour
  frame_ += caps_.clear;
  shown_.fill(caps_.clear.empty() ? kUnknown : kBlank);
  source_.fill(-1);
  atLine_ = caps_.clear.empty() ? -1 : 0;
  atColumn_ = 0;
  shownValid_ = true;
  noticeShown_ = false;
}

void TerminalPainter::drawNotice(TerminalSize size) {
  if (noticeShown_) return;
  clearScreen();
  const std::vector<std::string> lines = smallTerminalNotice(size.width, size.height);
  for (int line = 0; line < static_cast<int>(lines.size()) && line < size.height; ++line) {
    moveCursor(line, 0);
    frame_ += lines[static_cast<std::size_t>(line)];
    atLine_ = -1;
  }
  if (cursorLevel_ != 0) frame_ += caps_.cursorHidden;
  cursorLevel_ = 0;
  noticeShown_ = true;
  shownValid_ = false;
}

void TerminalPainter::scrollWindow(int lines) {
  const long scrolls = scroll_.count - shownScroll_.count;
  const bool sameWindow = scroll_.top == shownScroll_.top && scroll_.bottom == shownScroll_.bottom;
  if (!sameWindow || scrolls <= 0 || !caps_.hasScrollRegion()) return;
  const int top = std::max(scroll_.top - firstRow_, 0);
  const int bottom = std::min(scroll_.bottom - firstRow_, lines - 1);
  if (scrolls > bottom - top) return;
  const int shift = static_cast<int>(scrolls);
  const int end = scrollRegionEnd(top, bottom, shift);
  if (end < 0) return;

  if (regionTop_ != top || regionBottom_ != end) {
    frame_ += caps_.scrollRegion(top, end);
    regionTop_ = top;
    regionBottom_ = end;
    atLine_ = -1;  // setting the region may move the cursor home
  }
  moveCursor(end, 0);
  // A terminal that erases with the background fills the new lines with the current one.
  const bool blank = !caps_.backgroundErase || (penKnown_ && pen_.background == -1);
  for (int i = 0; i < shift; ++i) frame_ += caps_.scrollForward;
  const auto at = [this](int line) {
    return shown_.begin() + static_cast<std::ptrdiff_t>(index(line, 0));
  };
  std::copy(at(top + shift), at(end + 1), at(top));
  std::fill(at(end + 1 - shift), at(end + 1), blank ? kBlank : kUnknown);
  const auto source = source_.begin();
  std::copy(source + top + shift, source + end + 1, source + top);
  std::fill(source + end + 1 - shift, source + end + 1, -1);
  // Where writing the last column wraps at once, a region left set would scroll when its last
  // cell is written: give the whole screen back to it.
  if (caps_.autoMargin && !caps_.newlineGlitch) {
    frame_ += caps_.scrollRegion(0, height_ - 1);
    regionTop_ = 0;
    regionBottom_ = height_ - 1;
    atLine_ = -1;
  }
}

// The window's lines top to bottom scrolled up by shift: the last line of the scroll region
// that leaves the most lines showing their rows (the lines below it stay), or -1 when no
// scroll leaves more of them than none.
int TerminalPainter::scrollRegionEnd(int top, int bottom, int shift) const {
  std::array<bool, kRows> stays{};
  std::array<bool, kRows> moves{};  // would show its row with the line shift below moved up
  int best = 0;
  for (int line = top; line <= bottom; ++line) {
    stays[static_cast<std::size_t>(line)] = lineShows(line, line);
    moves[static_cast<std::size_t>(line)] = line + shift <= bottom && lineShows(line + shift, line);
    best += stays[static_cast<std::size_t>(line)] ? 1 : 0;
  }
  int bestEnd = -1;
  for (int end = top + shift; end <= bottom; ++end) {
    int showing = 0;
    for (int line = top; line <= end - shift; ++line)
      showing += moves[static_cast<std::size_t>(line)];
    for (int line = end + 1; line <= bottom; ++line)
      showing += stays[static_cast<std::size_t>(line)];
    if (showing > best) {
      best = showing;
      bestEnd = end;
    }
  }
  return bestEnd;
}

// Whether the terminal's line shown holds screen line want's row.
bool TerminalPainter::lineShows(int shown, int want) const {
  const int source = source_[static_cast<std::size_t>(shown)];
  const int row = want + firstRow_;
  if (source > 0) return sameCells(drawn_, cells_, cellIndex(source, 1), cellIndex(row, 1));
  for (int column = 0; column < kColumns; ++column) {
    if (!matches(shown_[index(shown, column)], wanted(want, column))) return false;
  }
  return true;
}

const Cell& TerminalPainter::wanted(int line, int column) const {
  return cells_[cellIndex(line + firstRow_, column + 1)];
}

bool TerminalPainter::matches(std::uint32_t shown, const Cell& cell) const {
  return shown == valueOf(cell) ||
         (shown == kBlank && cell.code == ' ' && defaultBlank_[cell.attr]);
}

bool TerminalPainter::shows(int line, int column, const Cell& cell) const {
  return matches(shown_[index(line, column)], cell);
}

void TerminalPainter::drawLine(int line, TerminalSize size) {
  int& source = source_[static_cast<std::size_t>(line)];
  if (lineShows(line, line)) {
    source = line + firstRow_;  // the row as the copy of the view will hold it after this frame
    return;
  }
  bool whole = true;
  int column = 0;
  while (column < kColumns) {
    if (shows(line, column, wanted(line, column))) {
      ++column;
      continue;
    }
    int lastChange = column;
    for (int next = column + 1; next < kColumns && next - lastChange <= kMergeGap; ++next) {
      if (!shows(line, next, wanted(line, next))) lastChange = next;
    }
    moveCursor(line, column);
    for (; column <= lastChange; ++column) {
      whole = writeCell(line, column, wanted(line, column), size) && whole;
    }
  }
  source = whole ? line + firstRow_ : -1;
}

bool TerminalPainter::writeCell(int line, int column, const Cell& cell, TerminalSize size) {
  // The terminal's last cell scrolls the screen when written on a terminal that wraps at once.
  const bool corner = line == size.height - 1 && column == size.width - 1 && caps_.autoMargin &&
                      !caps_.newlineGlitch;
  if (corner && (caps_.autoMarginOff.empty() || caps_.autoMarginOn.empty())) {
    atLine_ = -1;  // left as it is; the next cell needs a move
    return false;
  }
  if (cell.attr != penAttr_) {
    setPen(pens_[cell.attr]);
    penAttr_ = cell.attr;
  }
  const Glyph& glyph = glyphs_[cell.code];
  setLineDrawing(glyph.lineDrawing);
  if (corner) frame_ += caps_.autoMarginOff;
  frame_.append(glyph.bytes.data(), glyph.size);
  if (corner) frame_ += caps_.autoMarginOn;
  shown_[index(line, column)] = valueOf(cell);
  if (column + 1 < size.width) {
    atColumn_ = column + 1;
  } else if (caps_.newlineGlitch && !corner) {
    atColumn_ = size.width;  // the wrap waits for the next character; a return stays on the line
  } else {
    atLine_ = -1;
  }
  return true;
}

void TerminalPainter::placeCursor(int lines) {
  // A hidden cursor stays where the last write left it: it is moved when it is shown again.
  if (cursorVisible_) {
    const int line = std::clamp(cursorRow_, firstRow_, firstRow_ + lines - 1) - firstRow_;
    moveCursor(line, cursorColumn_ - 1);
  }
  // Without a shape capability a block can only be asked for as the "very visible" cursor.
  const int level = cursorVisible_ ? (insertMode_ && !caps_.hasCursorShape() ? 2 : 1) : 0;
  if (level != cursorLevel_) {
    // Some terminals' "very visible" sequence only changes the look of a shown cursor (screen's
    // leaves a hidden one hidden): a hidden cursor is shown first.
    if (level == 2 && cursorLevel_ == 0) frame_ += caps_.cursorNormal;
    frame_ += level == 0 ? caps_.cursorHidden
                         : (level == 2 ? caps_.cursorVeryVisible : caps_.cursorNormal);
    cursorLevel_ = level;
    cursorShape_ = -1;  // showing the cursor may have reset its shape
  }
  if (!cursorVisible_ || !caps_.hasCursorShape()) return;
  const int shape = insertMode_ ? kShapeBlinkingBlock : kShapeBlinkingUnderline;
  if (shape == cursorShape_) return;
  if (!shapeSet_) {
    output_.cursorShapeSet();
    shapeSet_ = true;
  }
  frame_ += caps_.cursorShape(shape);
  cursorShape_ = shape;
}

void TerminalPainter::moveCursor(int line, int column) {
  if (atLine_ == line && atColumn_ == column) return;
  const bool attributes = penKnown_ && (pen_.bold || pen_.blink || pen_.reverse || lineDrawing_);
  if (!caps_.moveInAttributes && attributes) resetPen();
  if (atLine_ == line && column == 0 && !caps_.carriageReturn.empty()) {
    frame_ += caps_.carriageReturn;
  } else if (atLine_ == line + 1 && atColumn_ == column && regionTop_ >= 0 &&
             atLine_ != regionTop_ && !caps_.cursorUp.empty()) {
    // Up one line, where that cannot scroll: not from the top of the scroll region.
    frame_ += caps_.cursorUp;
  } else {
    frame_ += moveTo(line, column);
  }
  atLine_ = line;
  atColumn_ = column;
}

const std::string& TerminalPainter::moveTo(int line, int column) {
  if (line >= kRows || column >= kColumns) {
    lastMove_ = caps_.moveTo(line, column);
    return lastMove_;
  }
  std::string& move = moves_[index(line, column)];
  if (move.empty()) move = caps_.moveTo(line, column);
  return move;
}

void TerminalPainter::setPen(const Pen& want) {
  const bool attributeOff =
      (pen_.bold && !want.bold) || (pen_.blink && !want.blink) || (pen_.reverse && !want.reverse);
  bool toDefault = (want.foreground == -1 && pen_.foreground != -1) ||
                   (want.background == -1 && pen_.background != -1);
  if (!penKnown_ || attributeOff || (toDefault && caps_.defaultColours.empty())) {
    resetPen();
  } else if (toDefault) {
    frame_ += caps_.defaultColours;
    pen_.foreground = pen_.background = -1;
  }
  if (want.bold && !pen_.bold) frame_ += caps_.bold;
  if (want.blink && !pen_.blink) frame_ += caps_.blink;
  if (want.reverse && !pen_.reverse) frame_ += caps_.reverse;
  if (want.foreground != pen_.foreground) {
    frame_ += foregrounds_[static_cast<std::size_t>(want.foreground)];
  }
  if (want.background != pen_.background) {
    frame_ += backgrounds_[static_cast<std::size_t>(want.background)];
  }
  pen_ = want;
}

// Every attribute off, the colours the terminal's own, the line-drawing set left.
void TerminalPainter::resetPen() {
  frame_ += caps_.resetPen;
  penAttr_ = -1;
  pen_ = Pen{};
  penKnown_ = true;
  lineDrawing_ = false;
}

void TerminalPainter::setLineDrawing(bool on) {
  if (on == lineDrawing_) return;
  frame_ += on ? caps_.lineDrawingOn : caps_.lineDrawingOff;
  lineDrawing_ = on;
}

}  // namespace console
