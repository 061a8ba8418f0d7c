// The painter: a copy of the terminal's lines, compared with the rows of the view that changed
// since the last frame; the differences written with terminfo strings into one buffer.
#include "console/host/terminal_painter.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "console/host/scroll_region.hpp"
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

static_assert(sizeof(Cell) == 2 && offsetof(Cell, code) == 0, "cells compare as bytes");

#if defined(__SSE2__)
__m128i loadBytes(const void* bytes) { return _mm_loadu_si128(static_cast<const __m128i*>(bytes)); }
#endif

// Whether two rows hold the same cells; the first 8 cells are compared in line, as rows that
// differ mostly differ there.
bool sameCells(const Cell* x, const Cell* y) {
  constexpr std::size_t kLead = 8;
#if defined(__SSE2__)
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(loadBytes(x), loadBytes(y))) != 0xFFFF) return false;
#else
  if (std::memcmp(x, y, kLead * sizeof(Cell)) != 0) return false;
#endif
  return std::memcmp(x + kLead, y + kLead, (kColumns - kLead) * sizeof(Cell)) == 0;
}

// Bit c of a mask stands for column c.
constexpr ColumnMask kEveryColumn = (ColumnMask{1} << kColumns) - 1;
static_assert(kColumns + kMergeGap <= 128, "a mask holds a line and a gap beyond it");

int lowestColumn(ColumnMask mask) {
  const auto low = static_cast<std::uint64_t>(mask);
  if (low != 0) return std::countr_zero(low);
  return 64 + std::countr_zero(static_cast<std::uint64_t>(mask >> 64));
}

// Cells and slots are read several at a time, the first of them in the low bytes.
static_assert(std::endian::native == std::endian::little, "a cell's code is its low byte");

LineMask firstOf(LineMask bits, int count) {
  return count < 32 ? bits & ((LineMask{1} << count) - 1) : bits;
}

// Bit i set where x[i] == y[i], for i below count (at most 32): sixteen bytes at a time, so up
// to fifteen bytes beyond count are read.
LineMask sameBytes(const std::uint8_t* x, const std::uint8_t* y, int count) {
  LineMask same = 0;
#if defined(__SSE2__)
  for (int i = 0; i < count; i += 16) {
    const __m128i equal = _mm_cmpeq_epi8(loadBytes(x + i), loadBytes(y + i));
    same |= static_cast<LineMask>(_mm_movemask_epi8(equal)) << i;
  }
#else
  for (int i = 0; i < count; ++i) same |= LineMask{x[i] == y[i]} << i;
#endif
  return firstOf(same, count);
}

// The row numbers 1 to 16.
constexpr std::array<std::uint8_t, 16> kRowNumbers = {1, 2,  3,  4,  5,  6,  7,  8,
                                                      9, 10, 11, 12, 13, 14, 15, 16};

#if defined(__SSE2__)
constexpr int kBlock = 8;  // cells in a 16-byte register

// 0xFFFF where the eight cells of a block are all in the attribute (the attrs' high bytes) with
// printable ASCII codes, 0x20 to 0x7E.
int plainCells(__m128i block, __m128i attrs) {
  const __m128i codes = _mm_and_si128(block, _mm_set1_epi16(0xFF));
  const __m128i inAttr = _mm_cmpeq_epi16(_mm_andnot_si128(_mm_set1_epi16(0xFF), block), attrs);
  const __m128i printable = _mm_and_si128(_mm_cmpgt_epi16(codes, _mm_set1_epi16(0x1F)),
                                          _mm_cmplt_epi16(codes, _mm_set1_epi16(0x7F)));
  return _mm_movemask_epi8(_mm_and_si128(inAttr, printable));
}

__m128i codesOf(__m128i block) { return _mm_and_si128(block, _mm_set1_epi16(0xFF)); }

// The eight cells' values in the shown line.
void showBlock(__m128i block, std::uint32_t* shown) {
  const __m128i zero = _mm_setzero_si128();
  _mm_storeu_si128(reinterpret_cast<__m128i*>(shown), _mm_unpacklo_epi16(block, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(shown + 4), _mm_unpackhi_epi16(block, zero));
}

// Eight plain cells at once go out as their eight codes and into the shown line as eight
// values; false, and nothing written, for any other block.
bool appendPlainBlock(const Cell* cells, __m128i attrs, char* out, std::uint32_t* shown) {
  const __m128i block = loadBytes(cells);
  if (plainCells(block, attrs) != 0xFFFF) return false;
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out),
                   _mm_packus_epi16(codesOf(block), codesOf(block)));
  showBlock(block, shown);
  return true;
}

// Two blocks of plain cells at once, as appendPlainBlock writes one.
bool appendPlainBlocks(const Cell* cells, __m128i attrs, char* out, std::uint32_t* shown) {
  const __m128i first = loadBytes(cells);
  const __m128i second = loadBytes(cells + kBlock);
  if ((plainCells(first, attrs) & plainCells(second, attrs)) != 0xFFFF) return false;
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                   _mm_packus_epi16(codesOf(first), codesOf(second)));
  showBlock(first, shown);
  showBlock(second, shown + kBlock);
  return true;
}
#endif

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
    anyDefaultBlank_ = anyDefaultBlank_ || defaultBlank_[static_cast<std::size_t>(attr)];
  }
  plainAscii_ = true;
  for (int code = ' '; code < 0x7F; ++code) {
    const Glyph& glyph = glyphs_[static_cast<std::size_t>(code)];
    plainAscii_ = plainAscii_ && glyph.size == 1 && glyph.bytes[0] == code && !glyph.lineDrawing;
  }
  for (int line = 0; line < kRows; ++line) {
    slot_[static_cast<std::size_t>(line)] = static_cast<std::uint8_t>(line);
  }
  for (int colour = 0; colour < kPaletteColours; ++colour) {
    foregrounds_[static_cast<std::size_t>(colour)] = caps_.foreground(colour);
    backgrounds_[static_cast<std::size_t>(colour)] = caps_.background(colour);
  }
}

void TerminalPainter::paint(const ScreenView& view, TerminalSize size) {
  if (sameView(view)) return;  // the program presents before every poll of the keyboard
  keepView(view);
  draw(size);
}

// Only the rows that left their place are compared.
bool TerminalPainter::sameView(const ScreenView& view) const {
  if (!haveView_ || view.cursorRow != cursorRow_ || view.cursorColumn != cursorColumn_ ||
      view.cursorVisible != cursorVisible_ || view.insertMode != insertMode_ ||
      !(view.scroll == scroll_)) {
    return false;
  }
  if (view.origins == kSameRows) return true;
  for (int row = 1; row <= kRows; ++row) {
    if (view.origins[static_cast<std::size_t>(row - 1)] != row &&
        !sameCells(view.row(row), viewRow(row))) {
      return false;
    }
  }
  return true;
}

// The rows that kept their cells keep their slots; the others are copied.
void TerminalPainter::keepView(const ScreenView& view) {
  const long shift = view.scroll.count - scroll_.count;
  LineMask changed = 0;  // bit n: row n + 1
  if (!haveView_ || !slotsUnique_ || !keepShifted(view.origins, shift, changed)) {
    changed = keepOrigins(haveView_ ? view.origins : RowOrigins{});
  }
  for (; changed != 0; changed &= changed - 1) {
    const auto row = static_cast<std::size_t>(std::countr_zero(changed));
    viewRows_[row] = storeRow(view.row(static_cast<int>(row) + 1));
  }
  cursorRow_ = view.cursorRow;
  cursorColumn_ = view.cursorColumn;
  cursorVisible_ = view.cursorVisible;
  insertMode_ = view.insertMode;
  scroll_ = view.scroll;
  haveView_ = true;
}

// Any origins: each row's slot looked up by its origin. Returns the changed rows.
LineMask TerminalPainter::keepOrigins(const RowOrigins& origins) {
  // By origin (0 to 25; the rest for safety): the slot of that row of the last view, none for 0.
  std::array<std::uint8_t, 32> slotOf;
  slotOf.fill(kNoSlot);
  std::memcpy(&slotOf[1], viewRows_.data(), kRows);
  std::uint64_t used = 0;  // and bit 63 for kNoSlot, which no slot has
  for (std::size_t row = 0; row < kRows; ++row) {
    const std::uint8_t slot = slotOf[static_cast<std::uint8_t>(origins[row]) & 31U];
    viewRows_[row] = slot;
    used |= std::uint64_t{1} << (slot & 63U);
  }
  static_assert(kRowSlots < 63);
  viewSlotsUsed_ = used & ~(std::uint64_t{1} << 63);
  const LineMask changed = sameBytes(viewRows_.data(), kNoSlots.data(), kRows);
  slotsUnique_ = std::popcount(viewSlotsUsed_) == kRows - std::popcount(changed);
  return changed;
}

// Origins where each row kept its own cells, or those of the row shift below (the view window
// scrolled shift rows), or changed: the slots are taken sixteen rows at a time, and only the
// slots of the rows that no row kept leave the slots in use. False, and nothing kept, for any
// other origins, where two rows would keep one row's slot, or without SSE2. Returns the changed
// rows in changed.
bool TerminalPainter::keepShifted(const RowOrigins& origins, long shift, LineMask& changed) {
#if defined(__SSE2__)
  if (shift < 0 || shift > kMostShift) return false;
  std::array<std::uint8_t, 32> from{};
  std::memcpy(from.data(), origins.data(), kRows);
  const __m128i shifts = _mm_set1_epi8(static_cast<char>(shift));
  const __m128i noSlot = _mm_set1_epi8(static_cast<char>(kNoSlot));
  std::array<std::uint8_t, 32> kept{};
  LineMask stayed = 0;
  LineMask moved = 0;
  LineMask none = 0;  // of origin 0
  for (std::size_t half = 0; half < 2; ++half) {
    const std::size_t first = 16 * half;
    const __m128i was = loadBytes(&from[first]);
    const __m128i own =
        _mm_add_epi8(loadBytes(kRowNumbers.data()), _mm_set1_epi8(static_cast<char>(first)));
    const __m128i stay = _mm_cmpeq_epi8(was, own);
    const __m128i move =
        shift == 0 ? _mm_setzero_si128() : _mm_cmpeq_epi8(was, _mm_add_epi8(own, shifts));
    const __m128i below = loadBytes(&viewRows_[first + static_cast<std::size_t>(shift)]);
    const __m128i slots = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(stay, loadBytes(&viewRows_[first])), _mm_and_si128(move, below)),
        _mm_andnot_si128(_mm_or_si128(stay, move), noSlot));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&kept[first]), slots);
    const auto bits = [first](__m128i bytes) {
      return static_cast<LineMask>(_mm_movemask_epi8(bytes)) << first;
    };
    stayed |= bits(stay);
    moved |= bits(move);
    none |= bits(_mm_cmpeq_epi8(was, _mm_setzero_si128()));
  }
  constexpr LineMask kEveryRow = (LineMask{1} << kRows) - 1;
  const LineMask keptRows = stayed | moved << shift;  // rows of the last view still held
  if (((stayed | moved | none) & kEveryRow) != kEveryRow || (keptRows & ~kEveryRow) != 0 ||
      (stayed & moved << shift) != 0) {
    return false;
  }
  for (LineMask gone = ~keptRows & kEveryRow; gone != 0; gone &= gone - 1) {
    const std::uint8_t slot = viewRows_[static_cast<std::size_t>(std::countr_zero(gone))];
    viewSlotsUsed_ &= ~(std::uint64_t{1} << slot);
  }
  std::memcpy(viewRows_.data(), kept.data(), kRows);
  changed = ~(stayed | moved) & kEveryRow;
  return true;
#else
  (void)origins;
  (void)shift;
  (void)changed;
  return false;
#endif
}

std::uint8_t TerminalPainter::storeRow(const Cell* cells) {
  const std::uint64_t free = ~(viewSlotsUsed_ | drawnSlotsUsed_);
  const auto slot = static_cast<std::uint8_t>(std::countr_zero(free));
  std::memcpy(rows_[slot].data(), cells, sizeof(Row));
  viewSlotsUsed_ |= std::uint64_t{1} << slot;
  return slot;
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
      firstShownRow(size.height, size.width, viewRow(kRows), cursorRow_, cursorVisible_);
  if (!first) {
    drawNotice(size);
  } else {
    if (noticeShown_ || !shownValid_ || *first != firstRow_) {
      firstRow_ = *first;
      clearScreen();
    }
    const int lines = std::min(kRows - firstRow_ + 1, size.height);
    LineMask written = 0;
    scrollWindow(lines, size, written);
    // A line that shows the slot of its row shows the row: mostly every line does.
    const std::uint8_t* rowSlots = &viewRows_[static_cast<std::size_t>(firstRow_ - 1)];
    const LineMask shown = sameBytes(source_.data(), rowSlots, lines);
    const LineMask everyLine = (LineMask{1} << lines) - 1;
    for (LineMask left = everyLine & ~shown & ~written; left != 0; left &= left - 1) {
      const int line = std::countr_zero(left);
      drawLine(line, line + firstRow_, size);
    }
    placeCursor(lines);
    drawnSlotsUsed_ = viewSlotsUsed_;
  }
  shownScroll_ = scroll_;
  if (!frame_.empty()) output_.send(frame_.view());
}

void TerminalPainter::clearScreen() {
  resetPen();  // a terminal that erases with the background would clear in the last colour
  frame_ += caps_.clear;
  fill_.fill(caps_.clear.empty() ? Fill::unknown : Fill::blank);
  for (int line = 0; line < kRows; ++line) {
    slot_[static_cast<std::size_t>(line)] = static_cast<std::uint8_t>(line);
  }
  source_.fill(kNoSlot);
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

void TerminalPainter::scrollWindow(int lines, TerminalSize size, LineMask& written) {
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
  // Where writing the region's last cell leaves the cursor on its line, each new line is
  // written as it comes in at the bottom, so that the next line feed needs no cursor move.
  const bool writeAsScrolled = !caps_.autoMargin || caps_.newlineGlitch;
  for (int i = 0; i < shift; ++i) {
    moveCursor(end, 0);
    scrollLines(top, end);
    if (writeAsScrolled) drawLine(end, end - (shift - 1 - i) + firstRow_, size);
  }
  if (writeAsScrolled) {
    written |= ((LineMask{1} << shift) - 1) << (end + 1 - shift);
  }
  // Where writing the last column wraps at once, a region left set would scroll when its last
  // cell is written: give the whole screen back to it.
  if (caps_.autoMargin && !caps_.newlineGlitch) {
    frame_ += caps_.scrollRegion(0, height_ - 1);
    regionTop_ = 0;
    regionBottom_ = height_ - 1;
    atLine_ = -1;
  }
}

// One line feed at the region's last line: the lines top + 1 to end move up one.
void TerminalPainter::scrollLines(int top, int end) {
  // A terminal that erases with the background fills the new line with the current one.
  const bool blank = !caps_.backgroundErase || (penKnown_ && pen_.background == -1);
  frame_ += caps_.scrollForward;
  const auto first = static_cast<std::size_t>(top);
  const auto last = static_cast<std::size_t>(end);
  const std::size_t moved = last - first;
  const std::uint8_t topSlot = slot_[first];
  std::memmove(&slot_[first], &slot_[first + 1], moved);
  slot_[last] = topSlot;
  std::memmove(&fill_[first], &fill_[first + 1], moved * sizeof(Fill));
  fill_[last] = blank ? Fill::blank : Fill::unknown;
  std::memmove(&source_[first], &source_[first + 1], moved);
  source_[last] = kNoSlot;
}

// The window's lines top to bottom scrolled up by shift: the last line of the scroll region
// that leaves the most lines showing their rows (the lines below it stay), or -1 when no
// scroll leaves more of them than none. A line whose row moved up with the scroll is known to
// show it from the rows' origins; only the lines the choice needs are compared.
int TerminalPainter::scrollRegionEnd(int top, int bottom, int shift) const {
  // Would show its row with the line shift below moved up: mostly known from the slots.
  const int count = bottom - shift - top + 1;
  LineMask moves = sameBytes(&source_[static_cast<std::size_t>(top + shift)],
                             &viewRows_[static_cast<std::size_t>(top + firstRow_ - 1)], count)
                   << top;
  const LineMask mayMove = ((LineMask{1} << count) - 1) << top;
  for (LineMask left = mayMove & ~moves; left != 0; left &= left - 1) {
    const int line = std::countr_zero(left);
    if (lineShows(line + shift, line + firstRow_)) moves |= LineMask{1} << line;
  }
  const auto stays = [this](int line) { return lineShows(line, line + firstRow_); };
  return regionEnd(moves, stays, top, bottom, shift);
}

// A line that shows a row of the last frame shows the row of the view that kept it without a
// look at the cells.
bool TerminalPainter::lineShows(int shown, int row) const {
  const std::uint8_t source = source_[static_cast<std::size_t>(shown)];
  if (source != kNoSlot) return keptRow(source, row);
  return changedColumns(shown, viewRow(row)) == 0;
}

// Whether the row of the view holds the cells of the slot: it kept the slot, or the same cells.
bool TerminalPainter::keptRow(std::uint8_t source, int row) const {
  return source == viewSlot(row) || sameCells(rows_[source].data(), viewRow(row));
}

std::uint32_t* TerminalPainter::shownLine(int line) {
  return &shown_[index(slot_[static_cast<std::size_t>(line)], 0)];
}

const std::uint32_t* TerminalPainter::shownLine(int line) const {
  return &shown_[index(slot_[static_cast<std::size_t>(line)], 0)];
}

// A cell the terminal's clear shows: a space in the terminal's own colours.
bool TerminalPainter::clearedBlank(const Cell& cell) const {
  return cell.code == ' ' && defaultBlank_[cell.attr];
}

bool TerminalPainter::matches(std::uint32_t shown, const Cell& cell) const {
  return shown == valueOf(cell) || (shown == kBlank && clearedBlank(cell));
}

// A line left unknown differs everywhere, and a blank one wherever a cell is not a cleared
// blank: where no colours are the terminal's own, that is everywhere too.
ColumnMask TerminalPainter::changedColumns(int line, const Cell* want) const {
  const Fill fill = fill_[static_cast<std::size_t>(line)];
  if (fill == Fill::unknown || (fill == Fill::blank && !anyDefaultBlank_)) return kEveryColumn;
  ColumnMask changed = 0;
  if (fill == Fill::blank) {
    for (int column = kColumns - 1; column >= 0; --column) {
      changed = changed << 1 | ColumnMask{!clearedBlank(want[column])};
    }
    return changed;
  }
  const std::uint32_t* shown = shownLine(line);
  for (int column = kColumns - 1; column >= 0; --column) {
    changed = changed << 1 | ColumnMask{!matches(shown[column], want[column])};
  }
  return changed;
}

void TerminalPainter::drawLine(int line, int row, TerminalSize size) {
  std::uint8_t& source = source_[static_cast<std::size_t>(line)];
  if (source != kNoSlot && keptRow(source, row)) {
    source = viewSlot(row);  // the slot the last frame drawn will hold the row in
    return;
  }
  const Cell* want = viewRow(row);
  source = drawChanges(line, want, changedColumns(line, want), size) ? viewSlot(row) : kNoSlot;
}

// Cells written over that are shown already, when fewer than a cursor move costs lie between
// two changes: a write ends at the last change before kMergeGap unchanged cells in a row.
bool TerminalPainter::drawChanges(int line, const Cell* want, ColumnMask changed,
                                  TerminalSize size) {
  ColumnMask gaps = ~changed;  // the columns beyond the line count as unchanged
  for (int k = 1; k < kMergeGap; ++k) gaps &= ~changed >> k;
  bool whole = true;
  while (changed != 0) {
    const int from = lowestColumn(changed);
    const int to = lowestColumn(gaps & ~ColumnMask{0} << from);
    moveCursor(line, from);
    whole = writeCells(line, from, to, want, size) && whole;
    changed &= ~ColumnMask{0} << to;
  }
  return whole;
}

bool TerminalPainter::writeCells(int line, int from, int to, const Cell* want, TerminalSize size) {
  // The terminal's last cell scrolls the screen when written on a terminal that wraps at once.
  const int corner = size.width - 1;
  const bool hasCorner = line == size.height - 1 && from <= corner && corner < to &&
                         caps_.autoMargin && !caps_.newlineGlitch;
  if (!hasCorner) {
    writeRun(line, from, to, want, size.width);
    return true;
  }
  if (from < corner) writeRun(line, from, corner, want, size.width);
  return writeCorner(line, corner, want[corner]);
}

// The cells that follow one another in one pen and one character set go in with one append.
void TerminalPainter::writeRun(int line, int from, int to, const Cell* want, int width) {
  std::uint32_t* const shown = mixedLine(line, from, to);
  int column = from;
  while (column < to) {
    usePen(want[column]);
    char* const start = runBytes_.data();
    char* const end = appendCells(start, column, to, want, shown);
    frame_.append(start, static_cast<std::size_t>(end - start));
  }
  if (to < width) {
    atColumn_ = to;
  } else if (caps_.newlineGlitch) {
    atColumn_ = width;  // the wrap waits for the next character; a return stays on the line
  } else {
    atLine_ = -1;
  }
}

// The glyphs of the cells from column on that are in the pen and the character set in use, up
// to to: blocks of plain cells (printable ASCII shown as itself) at once, others one by one.
// Leaves column at the first cell not written.
char* TerminalPainter::appendCells(char* out, int& column, int to, const Cell* want,
                                   std::uint32_t* shown) const {
  const std::uint8_t attr = want[column].attr;
  const Glyph* const glyphs = glyphs_.data();
  int at = column;
#if defined(__SSE2__)
  const bool plain = plainAscii_ && !lineDrawing_;
  const __m128i attrs = _mm_set1_epi16(static_cast<short>(attr << 8));
#endif
  for (;;) {
#if defined(__SSE2__)
    while (plain && at + 2 * kBlock <= to && appendPlainBlocks(want + at, attrs, out, shown + at)) {
      out += 2 * kBlock;
      at += 2 * kBlock;
    }
    while (plain && at + kBlock <= to && appendPlainBlock(want + at, attrs, out, shown + at)) {
      out += kBlock;
      at += kBlock;
    }
#endif
    if (at == to) break;
    const Cell cell = want[at];
    const Glyph& glyph = glyphs[cell.code];
    if (cell.attr != attr || glyph.lineDrawing != lineDrawing_) break;
    std::memcpy(out, glyph.bytes.data(), sizeof glyph.bytes);
    out += glyph.size;
    shown[at] = valueOf(cell);
    ++at;
  }
  column = at;
  return out;
}

bool TerminalPainter::writeCorner(int line, int column, const Cell& cell) {
  atLine_ = -1;  // the next cell needs a move
  if (caps_.autoMarginOff.empty() || caps_.autoMarginOn.empty()) return false;
  usePen(cell);
  const Glyph& glyph = glyphs_[cell.code];
  frame_ += caps_.autoMarginOff;
  frame_.append(glyph.bytes.data(), glyph.size);
  frame_ += caps_.autoMarginOn;
  mixedLine(line, column, column + 1)[column] = valueOf(cell);
  return true;
}

// A line all blank or unknown keeps its cells' values only in its fill until cells from to to
// - 1 are written: the others get them then.
std::uint32_t* TerminalPainter::mixedLine(int line, int from, int to) {
  Fill& fill = fill_[static_cast<std::size_t>(line)];
  std::uint32_t* const shown = shownLine(line);
  if (fill != Fill::mixed && (from > 0 || to < kColumns)) {
    std::fill(shown, shown + kColumns, fill == Fill::blank ? kBlank : kUnknown);
  }
  fill = Fill::mixed;
  return shown;
}

// The pen and the character set of a cell.
void TerminalPainter::usePen(const Cell& cell) {
  if (cell.attr != penAttr_) {
    setPen(pens_[cell.attr]);
    penAttr_ = cell.attr;
  }
  setLineDrawing(glyphs_[cell.code].lineDrawing);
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
