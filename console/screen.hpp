// The 25 x 80 PC text screen model: cells in absolute rows, the cursor (column 81 is a pending
// wrap), the current colours and the view window. Rows and columns count from 1.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "console/cells.hpp"
#include "console/host.hpp"
#include "console/print.hpp"

namespace console {

class Screen : public PrintTarget {
 public:
  Screen();

  void clearAll();
  void clearWindow();
  /// 1 <= top <= bottom <= 24, otherwise 5.
  void setViewWindow(int top, int bottom);
  /// The row inside the view window or 25, the column 1-80, otherwise 5.
  void locate(int row, int column);
  /// Foreground 0-31, background 0-15, border 0-15, otherwise 5; an omitted value is kept.
  void setColor(int foreground, std::optional<int> background = {}, std::optional<int> border = {});

  // PrintTarget: the screen's writing rules (deferred wrap, scrolling inside the window).
  int column() const override;
  void put(std::uint8_t code) override;
  void write(std::string_view text) override;
  void lineEnd() override;

  /// The cells with the rows in order.
  Cells cells() const;
  const Cell& cell(int row, int column) const;
  /// The rows' cells as stored, each row in the place places() gives.
  const Cells& storage() const { return cells_; }
  const RowPlaces& places() const { return places_; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }  // 1-81
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  int border() const { return border_; }
  int windowTop() const { return top_; }
  int windowBottom() const { return bottom_; }
  /// The attribute new characters and cleared cells get from the current colours.
  std::uint8_t attribute() const { return attribute_; }

  /// Moves the cursor without the limits of locate; column 81 sets a pending wrap. For line
  /// entry, which redraws its line wherever it stands.
  void setCursor(int row, int column);
  /// How many times the view window has scrolled since the start.
  long scrollCount() const { return scrolls_; }
  /// Each row beside the rows as they stood at the last markPresented (all changed before it).
  const RowOrigins& origins() const { return origins_; }
  /// The cells as they stand are those shown: from now on each row is compared with itself.
  void markPresented();

 private:
  void changed(int row);
  const Cell* rowCells(int row) const {
    return &cells_[static_cast<std::size_t>(places_[static_cast<std::size_t>(row - 1)]) * kColumns];
  }
  Cell* rowCells(int row) {
    return const_cast<Cell*>(static_cast<const Screen&>(*this).rowCells(row));
  }
  /// Row row all blanks in the current colours.
  void blankRow(int row);
  void scrollWindow();
  /// The value of blankIn_ for a row blank in the attribute.
  static std::uint16_t blankMark(std::uint8_t attr) { return 0x100 | attr; }
  /// The attribute of a foreground (16 and up: blinking) and a background.
  static std::uint8_t attributeOf(int foreground, int background);

  // The rows, each in the place places_ gives: a scroll of the window moves places, not cells.
  Cells cells_{};
  RowPlaces places_ = kRowsInPlace;
  int row_ = 1;
  int column_ = 1;
  int foreground_ = 7;
  int background_ = 0;
  int border_ = 0;
  std::uint8_t attribute_ = attributeOf(foreground_, background_);  // kept with the colours
  int top_ = 1;
  int bottom_ = 24;
  long scrolls_ = 0;
  RowOrigins origins_{};
  /// For each row, blankMark of its attribute while the row is known to be all blanks in it, 0
  /// when it may hold anything: clearing a row that is already clear then costs nothing.
  std::array<std::uint16_t, kRows> blankIn_{};
};

/// What the host shows of the screen, with the cursor as the program sets it and the rows beside
/// those of the last markPresented: the one way a view is made. A pending wrap shows the cursor
/// in column 80.
ScreenView screenView(const Screen& screen, bool cursorVisible, bool insertMode);

}  // namespace console
