// Line entry: one line typed and edited at the screen's cursor. Entry positions count from 0; the
// line's characters stand one after another from the cell where the entry began, wrapping at
// column 80 like any other output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/host.hpp"
#include "console/keys.hpp"
#include "console/screen.hpp"

namespace console {

class LineEditor {
 public:
  enum class Outcome { editing, done, stop };

  /// Starts an empty line at the screen's cursor; the host rings the bell.
  LineEditor(Screen& screen, Host& host)
      : screen_(screen),
        host_(host),
        baseRow_(screen.cursorRow()),
        baseOffset_(screen.cursorColumn() - 1),
        scrolls_(screen.scrollCount()) {}

  /// Applies one key: the line goes on (editing), is taken (done, Enter), or the entry is
  /// broken off (stop, Ctrl+C or Ctrl+Break).
  Outcome apply(const Key& key);
  const std::string& line() const { return line_; }
  bool insertMode() const { return insert_; }

 private:
  Outcome applyCharacter(std::uint8_t code);
  Outcome applyExtended(std::uint8_t scan);
  bool type(char c);
  void erase(std::size_t from, std::size_t count);
  void moveTo(std::size_t position);
  void wordLeft();
  void wordRight();
  void redrawFrom(std::size_t from, std::size_t oldLength);
  void placeCursor(std::size_t index, bool atEnd);

  Screen& screen_;
  Host& host_;
  std::string line_;
  std::size_t position_ = 0;
  bool insert_ = false;
  int baseRow_;     // the row of the line's first character, moved up as the window scrolls
  int baseOffset_;  // its column minus 1 (80 when the entry began at a pending wrap)
  long scrolls_;
};

/// The one item of a typed line as inputText takes it: surrounding blanks dropped, or the text
/// between double quotes; nothing when the line holds more than one item (a comma outside quotes).
std::optional<std::string> inputItem(std::string_view line);

}  // namespace console
