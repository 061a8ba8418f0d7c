// One run of curses on the terminal of stdin and stdout: raw keys, colour pairs, the cursor,
// the signal handlers, and the restoring of the terminal on every way out. One at a time.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/host/palette.hpp"
#include "console/host/terminal_painter.hpp"

namespace console {

class TerminalSession : public PainterOutput {
 public:
  /// Takes over the terminal; nullptr, with the reason in why, when it cannot be used.
  static std::unique_ptr<TerminalSession> open(std::string& why);
  /// Gives the terminal back as it was.
  ~TerminalSession() override;
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  ColourDepth colourDepth() const { return depth_; }
  /// Whether the locale can show every glyph (UTF-8).
  bool unicode() const { return unicode_; }
  int height() const;  // rows
  int width() const;   // columns

  /// Writes a frame to the terminal (PainterOutput).
  void send(std::string_view bytes) override;
  /// The painter changed the cursor's shape: the end puts the terminal's own back.
  void cursorShapeSet() override;
  /// After a change of size: the size is read from the terminal, and the fatal-signal reset
  /// places the cursor on the new last row.
  void sizeChanged();
  /// The terminal has gone away: nothing more is written to it or set on it, even at the end.
  void abandon();

  /// Readable when a key wait should look again without a key: a stop signal, a change of size
  /// or a return from a suspension arrived. Drained by takeWake.
  static int wakeDescriptor();
  /// Empties the wake-up; true when the program was suspended and continued since the last
  /// call, so that the terminal must be drawn again.
  static bool takeWake();
  /// True when the program was suspended and continued since the last takeWake.
  static bool resumePending();
  /// True once after a change of size was signalled.
  static bool takeSizeSignal();

 private:
  TerminalSession() = default;

  ColourDepth depth_ = ColourDepth::none;
  bool unicode_ = false;
};

}  // namespace console
