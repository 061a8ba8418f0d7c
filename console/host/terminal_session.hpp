// One run of curses on the terminal of stdin and stdout: raw keys, colour pairs, the cursor,
// the signal handlers, and the restoring of the terminal on every way out. One at a time.
#pragma once

#include <memory>
#include <string>

#include "console/host/palette.hpp"

namespace console {

class TerminalSession {
 public:
  /// Takes over the terminal; nullptr, with the reason in why, when it cannot be used.
  static std::unique_ptr<TerminalSession> open(std::string& why);
  /// Gives the terminal back as it was.
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  ColourDepth colourDepth() const { return depth_; }
  /// Whether the locale can show every glyph (UTF-8).
  bool unicode() const { return unicode_; }
  int height() const;  // rows
  int width() const;   // columns

  /// Shows or hides the text cursor, as an underline or, for insert mode, a block. Called after
  /// the screen update.
  void showCursor(bool visible, bool block);
  /// After a change of size: the fatal-signal reset places the cursor on the new last row.
  void sizeChanged();
  /// The terminal has gone away: nothing more is written to it or set on it, even at the end.
  void abandon();

 private:
  TerminalSession() = default;

  ColourDepth depth_ = ColourDepth::none;
  bool unicode_ = false;
  int cursorVisible_ = -1;  // unknown at first
  int cursorShape_ = -1;
};

}  // namespace console
