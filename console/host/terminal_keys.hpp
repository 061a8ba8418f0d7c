// Reading keys from curses and decoding them into PC keys with the key decoder.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>

#include "console/host.hpp"
#include "console/host/key_decoder.hpp"
#include "console/host/pacing.hpp"

namespace console {

class TerminalKeys : private InputSource {
 public:
  /// Learns the codes curses gives the terminal's keys, and teaches it the sequences that
  /// terminals send beyond their terminfo entry. Needs an open TerminalSession.
  /// wake: a descriptor that becomes readable when the wait should end without a key;
  /// takeSizeSignal: true once after each change of size was signalled, which curses reports
  /// from its next read.
  TerminalKeys(int wake, bool (*takeSizeSignal)());
  ~TerminalKeys() override;
  TerminalKeys(TerminalKeys&&) noexcept;

  enum class Result {
    key,      // key holds a PC key
    nothing,  // the time passed, a signal arrived, or the input was not a PC key
    resized,  // the terminal changed its size
    gone,     // the terminal hung up, is in error or at the end of its input: nothing more comes
  };
  /// Waits at most ms (0: only looks, -1: no limit) for the next input, in the kernel: no
  /// wake-ups while nothing comes. A look within a millisecond of the last poll finds only what
  /// needs no poll (LookPacing).
  Result read(int ms, bool capitalsRule, Key& key);

 private:
  struct Input {
    TerminalInput input;
    bool resized = false;
  };

  /// The next input, waiting at most ms; nothing when the time passed or the terminal is gone.
  /// A paced look (ms 0) polls the terminal only when LookPacing says so.
  std::optional<Input> next(int ms, bool paced = false);
  /// Reads what curses has or the terminal sent, without waiting, into pending_.
  void readCurses();
  void queueCode(int code);
  /// Whether curses may hold bytes it has read after giving value: after a byte, a change of size
  /// or an unknown code; not after the code of a key we know.
  bool mayHoldAfter(int value) const;
  std::optional<Input> takePending();
  std::optional<TerminalInput> waiting() override;
  void giveBack(const TerminalInput& input) override;

  struct Window;  // curses' window that keys are read from, never drawn
  std::unique_ptr<Window> window_;
  int wake_;
  bool (*takeSizeSignal_)();
  bool cursesHolds_ = false;  // curses may hold bytes it has read: it is asked before any wait
  std::map<unsigned, TerminalKey> codes_;
  std::deque<Input> pending_;  // read but not yet decoded
  CharacterDecoder characters_;
  bool gone_ = false;
  LookPacing looks_;
};

}  // namespace console
