// Drawing the 80 x 25 screen model at the top left of the terminal: all of it, the 24 rows that
// matter on a terminal of 24 rows, or, while the terminal is smaller, a notice saying so. The
// painter keeps a copy of what the terminal shows and sends only what differs, in one write a
// frame: a scrolled view window becomes a scroll of the same terminal lines, colours and
// attributes are sent only where they change. Rows of the model count from 1, terminal lines
// and columns from 0.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "console/byte_store.hpp"
#include "console/host.hpp"
#include "console/host/palette.hpp"
#include "console/host/scroll_region.hpp"
#include "console/host/terminal_capabilities.hpp"

namespace console {

/// Where the painter's frames go.
class PainterOutput {
 public:
  virtual ~PainterOutput() = default;
  /// One frame's bytes, to be written to the terminal at once.
  virtual void send(std::string_view bytes) = 0;
  /// Called before the first frame that changes the cursor's shape: the terminal's own shape
  /// must be put back at the end.
  virtual void cursorShapeSet() = 0;
};

/// A set of a line's columns, bit c for column c.
using ColumnMask = unsigned __int128;

struct TerminalSize {
  int height;  // lines
  int width;   // columns
};

class TerminalPainter {
 public:
  /// The terminal shows what its last clear left and the cursor hidden.
  TerminalPainter(TerminalCapabilities caps, const Glyphs& glyphs, ColourDepth depth,
                  PainterOutput& output);

  /// Shows the view on a terminal of this size.
  void paint(const ScreenView& view, TerminalSize size);
  /// After a change of the terminal's size, or when its contents were lost: everything is
  /// drawn again from the last view.
  void repaint(TerminalSize size);

 private:
  struct Pen {
    int foreground = -1;  // terminal colours; -1 is the terminal's default
    int background = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const Pen&) const = default;
  };

  // The cells of a row (1-25) of the last view.
  const Cell* viewRow(int row) const { return rows_[viewSlot(row)].data(); }
  std::uint8_t viewSlot(int row) const { return viewRows_[static_cast<std::size_t>(row - 1)]; }
  /// A free slot, filled with the cells.
  std::uint8_t storeRow(const Cell* cells);
  bool sameView(const ScreenView& view) const;
  void keepView(const ScreenView& view);
  LineMask keepOrigins(const RowOrigins& origins);
  bool keepShifted(const RowOrigins& origins, long shift, LineMask& changed);
  void draw(TerminalSize size);
  void clearScreen();
  void drawNotice(TerminalSize size);
  /// Scrolls the terminal lines of the view window by the scrolls made since the last frame,
  /// when that leaves fewer lines to write; marks the lines it wrote.
  void scrollWindow(int lines, TerminalSize size, LineMask& written);
  void scrollLines(int top, int end);
  int scrollRegionEnd(int top, int bottom, int shift) const;
  /// Whether the terminal's line shown holds the row of the view.
  bool lineShows(int shown, int row) const;
  bool keptRow(std::uint8_t source, int row) const;
  /// The columns of the line where the terminal does not show the cells.
  ColumnMask changedColumns(int line, const Cell* want) const;
  /// Makes the terminal's line show the row of the view.
  void drawLine(int line, int row, TerminalSize size);
  /// Writes the changed cells of a line; false when one had to be left as it was.
  bool drawChanges(int line, const Cell* want, ColumnMask changed, TerminalSize size);
  /// Writes the cells from to to - 1 of a line; false when one had to be left as it was (the
  /// last cell of some terminals).
  bool writeCells(int line, int from, int to, const Cell* want, TerminalSize size);
  void writeRun(int line, int from, int to, const Cell* want, int width);
  std::uint32_t* mixedLine(int line, int from, int to);
  char* appendCells(char* out, int& column, int to, const Cell* want, std::uint32_t* shown) const;
  bool writeCorner(int line, int column, const Cell& cell);
  void usePen(const Cell& cell);
  void placeCursor(int lines);
  void moveCursor(int line, int column);
  const std::string& moveTo(int line, int column);
  void setPen(const Pen& want);
  void resetPen();
  void setLineDrawing(bool on);
  bool clearedBlank(const Cell& cell) const;
  bool matches(std::uint32_t shown, const Cell& cell) const;
  std::uint32_t* shownLine(int line);
  const std::uint32_t* shownLine(int line) const;

  TerminalCapabilities caps_;
  Glyphs glyphs_;
  std::array<Pen, 256> pens_{};           // by PC attribute
  std::array<bool, 256> defaultBlank_{};  // by PC attribute: a blank is the cleared terminal's
  bool anyDefaultBlank_ = false;
  bool plainAscii_ = false;  // each printable ASCII code is shown as itself, outside line drawing
  static constexpr int kPaletteColours = 16;
  std::array<std::string, kPaletteColours> foregrounds_;
  std::array<std::string, kPaletteColours> backgrounds_;
  std::array<std::string, kRows * kColumns> moves_;  // cursor moves, made when first needed
  std::string lastMove_;                             // one beyond them
  PainterOutput& output_;
  ByteStore frame_{4096};  // kept from frame to frame
  // A run's glyphs on their way into the frame: at most four bytes a cell.
  std::array<char, kColumns * sizeof(Glyph::bytes)> runBytes_{};

  // The rows of the last view and of the last frame drawn, each in a slot of rows_: a row that
  // kept its cells keeps its slot, so a scroll moves no cells; a changed row is copied into a
  // slot neither of them uses. Two views of all new rows beside the frame drawn take 50 slots.
  static constexpr int kRowSlots = 2 * kRows;
  static_assert(kRowSlots <= 64, "the slots in use are the bits of a word");
  static constexpr std::uint8_t kNoSlot = 0xFF;
  using Row = std::array<Cell, kColumns>;
  // By row or line, read sixteen entries at a time: from a row, and from the row kMostShift
  // below it where a view is taken after a scroll. The entries beyond the rows stay kNoSlot.
  static constexpr int kMostShift = 7;
  using RowSlots = std::array<std::uint8_t, 40>;
  static constexpr RowSlots kNoSlots = [] {
    RowSlots none{};
    none.fill(kNoSlot);
    return none;
  }();
  std::array<Row, kRowSlots> rows_{};
  RowSlots viewRows_ = kNoSlots;
  std::uint64_t viewSlotsUsed_ = 0;   // bit n: slot n holds a row of the last view
  bool slotsUnique_ = false;          // no two rows of the last view hold one slot
  std::uint64_t drawnSlotsUsed_ = 0;  // of the last frame drawn
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool cursorVisible_ = false;
  bool insertMode_ = false;
  WindowScroll scroll_{};
  bool haveView_ = false;

  // What the terminal shows: per line of 80 cells, a cell's code and attribute, or a blank left
  // by a clear or a scroll, or unknown. A line's cells are kept in a slot of their own, which
  // moves with the line when the terminal scrolls. A line whose every cell is blank, or
  // unknown, says so in its fill alone: its cells get the values when one is written.
  std::array<std::uint32_t, kRows * kColumns> shown_{};
  std::array<std::uint8_t, kRows> slot_{};                   // by line
  enum class Fill : std::uint8_t { mixed, blank, unknown };  // every cell blank or unknown
  std::array<Fill, kRows> fill_{};                           // by line
  // The slot of the row of the last frame drawn that a line shows exactly, or kNoSlot.
  RowSlots source_ = kNoSlots;
  bool shownValid_ = false;  // false: the next frame clears the terminal first
  bool noticeShown_ = false;
  int firstRow_ = 1;  // the screen row on line 0
  WindowScroll shownScroll_{};
  Pen pen_{};
  bool penKnown_ = false;
  int penAttr_ = -1;  // the PC attribute pen_ was set for, -1 when it was changed since
  bool lineDrawing_ = false;
  int atLine_ = -1;     // the terminal's cursor; -1: not known
  int atColumn_ = -1;   // -1: not known; the width: a wrap is pending
  int regionTop_ = -1;  // the scroll region, -1 while not known
  int regionBottom_ = -1;
  int cursorLevel_ = 0;  // 0 hidden, 1 normal, 2 very visible
  int cursorShape_ = -1;
  bool shapeSet_ = false;
  int height_ = 0;  // of the terminal last drawn on
};

}  // namespace console
