// Reading keys from the terminal's bytes, matched against the sequences of its terminfo entry
// and those terminals send beyond it, and decoding them into PC keys with the key decoder.
#pragma once

#include <span>

#include "console/host.hpp"
#include "console/host/key_decoder.hpp"
#include "console/host/key_reader.hpp"
#include "console/host/pacing.hpp"

namespace console {

class TerminalKeys : private ByteSource {
 public:
  /// Learns the sequences of the terminal's keys. Needs an open TerminalSession.
  /// wake: a descriptor that becomes readable when the wait should end without a key;
  /// takeSizeSignal: true once after each change of size was signalled.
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
  /// wake-ups while nothing comes. One poll, and one read of all the bytes waiting. A look within
  /// a millisecond of the last poll finds only the bytes read already (LookPacing).
  Result read(int ms, bool capitalsRule, Key& key);

 private:
  /// Waits at most ms for the terminal or the wake-up descriptor, then reads what the terminal
  /// has into the reader.
  void wait(int ms);
  /// What arrives within ms, for the reader: the rest of a sequence or of a character.
  std::size_t more(int ms, std::span<char> room) override;
  /// Reads the bytes waiting into room once a poll flagged the terminal (revents): how many;
  /// marks it gone at a hang-up, an error or the end of its input.
  std::size_t readTerminal(short revents, std::span<char> room);

  KeyReader reader_;
  int wake_;
  bool (*takeSizeSignal_)();
  bool gone_ = false;
  LookPacing looks_;
};

}  // namespace console
