// The HeadlessHost for tests: a virtual clock, a script of key presses, and a record of the
// screen at every wait for a key. A wait with the script used up ends the run at once with
// ScriptExhausted instead of hanging. Rows and columns count from 1.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/host.hpp"

namespace console {

/// The program waited for a key the script does not have.
class ScriptExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The screen as it stood at one wait.
struct Snapshot {
  Cells cells{};
  int cursorRow = 1;
  int cursorColumn = 1;
  bool cursorVisible = false;
  bool insertMode = false;
  std::int64_t atMs = 0;

  /// Row r as UTF-8 text (code page 437 glyphs), all 80 columns.
  std::string rowText(int row) const;
  /// Row r's attributes, two hex digits per cell ("1F1F...").
  std::string rowAttrs(int row) const;
  /// The attribute of one cell.
  std::uint8_t attr(int row, int column) const;
};

class HeadlessHost : public Host {
 public:
  // The script, taken in order. Each call appends.
  /// Keys already typed: each waits in the keyboard as soon as the keys before it have been taken
  /// (a flushKeys discards them; they do not end a pause). Each byte is one key.
  void type(std::string_view keys);
  void typeKey(const Key& key);
  /// Keys pressed while the program waits: each is pressed at the next wait for a key or pause,
  /// 500 ms after the wait began (after the short delay of the fatal error stop, so a key
  /// pressed for the stop is not lost in it). Each byte is one key.
  void press(std::string_view keys);
  void pressKey(const Key& key);
  /// A key pressed at a moment of the virtual clock (ms since the start).
  void pressAt(std::int64_t atMs, const KeyEvent& key);

  /// The screen at every wait for a key (blocking waits and pauses), oldest first.
  const std::vector<Snapshot>& waits() const { return waits_; }
  /// The screen as last presented.
  const Snapshot& screen() const { return current_; }
  bool capsLockForced() const { return capsLock_; }
  int bells() const { return bells_; }
  /// Keys of the script not yet delivered.
  std::size_t keysLeft() const { return script_.size(); }

  // Host
  void present(const ScreenView& view) override;
  std::optional<KeyEvent> nextKey(std::optional<std::int64_t> deadlineMs) override;
  std::int64_t nowMs() override { return nowMs_; }
  void bell() override { ++bells_; }
  void forceCapsLock() override { capsLock_ = true; }

 private:
  enum class When { typed, atWait, atTime };
  struct Event {
    KeyEvent key;
    When when;
    std::int64_t atMs = 0;
  };

  std::optional<KeyEvent> waitFor(std::optional<std::int64_t> deadlineMs);
  KeyEvent take();
  std::string exhaustedMessage() const;

  std::deque<Event> script_;
  std::vector<Snapshot> waits_;
  Snapshot current_;
  std::int64_t nowMs_ = 0;
  std::int64_t idlePolls_ = 0;
  int bells_ = 0;
  bool capsLock_ = false;
};

}  // namespace console
