// The Host: everything of the real machine the console needs (display, keys, clock, bell).
// TerminalHost implements it on ncursesw, HeadlessHost in tests. Rows and columns count from 1.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <variant>

#include "console/cells.hpp"
#include "console/keys.hpp"

namespace console {

/// The view window's rows and how many times it has scrolled up one row since the start: a host
/// that keeps what it showed can scroll the same rows instead of drawing them again.
struct WindowScroll {
  int top = 1;
  int bottom = kRows - 1;
  long count = 0;
  bool operator==(const WindowScroll&) const = default;
};

/// What the host shows.
struct ScreenView {
  const Cells& storage;  // the rows, each in the place places gives
  const RowPlaces& places;
  int cursorRow;     // 1-25
  int cursorColumn;  // 1-80 (a pending wrap shows in column 80)
  bool cursorVisible;
  bool insertMode;  // a block cursor instead of the underline
  WindowScroll scroll{};
  /// The rows as they stand beside those of the view presented before this one; a host that
  /// keeps what it showed need not look at the rows that kept theirs.
  RowOrigins origins{};

  /// The 80 cells of a row (1-25).
  const Cell* row(int row) const {
    return &storage[static_cast<std::size_t>(places[static_cast<std::size_t>(row - 1)]) * kColumns];
  }
  const Cell& cell(int row, int column) const { return this->row(row)[column - 1]; }
  /// Copies the cells into cells with the rows in order.
  void copyInOrder(Cells& cells) const {
    for (int r = 1; r <= kRows; ++r) {
      std::memcpy(&cells[cellIndex(r, 1)], row(r), kColumns * sizeof(Cell));
    }
  }
};

/// A modifier key (Shift, Ctrl, Alt) pressed alone: it ends a pause and gives no key.
struct ModifierAlone {
  bool operator==(const ModifierAlone&) const = default;
};

/// What the keyboard reports: a key, or a modifier pressed alone.
using KeyEvent = std::variant<Key, ModifierAlone>;

class Host {
 public:
  virtual ~Host() = default;
  /// Shows the screen as it stands now. Called before every wait and poll.
  virtual void present(const ScreenView& view) = 0;
  /// Between quick steps that poll the keys: true when the host holds back the frame of the
  /// screen as it stands, because it would come within a few milliseconds of the last one it
  /// showed (no one sees frames so near together). The console then shows it with its next
  /// present, which comes before every wait.
  virtual bool holdFrame() { return false; }
  /// The next key pressed, waiting until the deadline (host clock, ms) at most: nullopt waits
  /// without a limit, a deadline not after now only polls. Blocks in the host: no CPU is used.
  /// Returns nullopt when the deadline passed without a key. Ctrl+Break is code 0, scan 0.
  virtual std::optional<KeyEvent> nextKey(std::optional<std::int64_t> deadlineMs) = 0;
  /// The host clock, in milliseconds.
  virtual std::int64_t nowMs() = 0;
  virtual void bell() = 0;
  /// Switches the capitals rule on: letter keys give capitals without Shift.
  virtual void forceCapsLock() = 0;
};

}  // namespace console
