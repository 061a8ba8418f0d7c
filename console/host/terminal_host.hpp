// The Host on the real terminal (ncursesw).
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "console/exit_status.hpp"
#include "console/host.hpp"
#include "console/host/pacing.hpp"
#include "console/host/terminal_painter.hpp"

namespace console {

/// Thrown out of a key wait when the program must end at once, with its exit status: a stop
/// signal arrived (128 + the signal's number), the terminal went away (129, as for SIGHUP), or
/// Ctrl+C was pressed while the terminal was too small for the screen (130, as the break).
struct TerminalStop {
  int status;
};

/// The Host on the terminal of stdin and stdout.
class TerminalHost : public Host {
 public:
  /// Takes over the terminal; nullptr, with the reason in why, when it cannot be used.
  static std::unique_ptr<TerminalHost> open(std::string& why);
  /// Gives the terminal back as it was.
  ~TerminalHost() override;

  void present(const ScreenView& view) override;
  /// Holds back the frames between quick steps for a few ms at most (FramePacing).
  bool holdFrame() override;
  /// Whether a frame is held back: the screen on the terminal is behind the program's.
  bool holdsFrame() const { return held_; }
  /// True when the program was suspended and continued since the last present, which then
  /// draws the whole screen again.
  bool mustRedraw() const;
  /// Waits in the kernel (no CPU); throws TerminalStop after a stop signal and when the
  /// terminal has hung up, is in error or at the end of its input. While the terminal is too
  /// small for the screen, keys are held until it is large enough, and Ctrl+C ends the program.
  std::optional<KeyEvent> nextKey(std::optional<std::int64_t> deadlineMs) override;
  std::int64_t nowMs() override;
  void bell() override;
  /// A terminal's Caps Lock can be neither read nor set: letters have their case inverted.
  void forceCapsLock() override { capitalsRule_ = true; }

 private:
  struct Parts;
  explicit TerminalHost(std::unique_ptr<Parts> parts);

  TerminalSize size() const;
  /// Holds a key pressed while the terminal is too small; throws TerminalStop for Ctrl+C.
  void hold(const Key& key);

  std::unique_ptr<Parts> parts_;
  std::deque<Key> heldKeys_;
  bool held_ = false;
  FramePacing pacing_;
  bool capitalsRule_ = false;
};

}  // namespace console
