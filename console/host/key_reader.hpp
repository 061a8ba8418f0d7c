// From the terminal's bytes to the inputs the key decoder takes: the sequences of a key table
// matched on the bytes as they were read, the other bytes made characters of the locale. Pure:
// the bytes are read into its room() and from a ByteSource, both by the terminal host.
#pragma once

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/host.hpp"
#include "console/host/key_decoder.hpp"

namespace console {

/// Where the key reader gets more of the terminal's bytes.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  /// Reads into room what arrives within ms (0: what is there already): how many bytes, 0 when
  /// none came.
  virtual std::size_t more(int ms, std::span<char> room) = 0;
};

class KeyReader {
 public:
  /// escapeDelayMs: how long bytes that end inside a key's sequence wait for each next byte.
  KeyReader(KeyTable table, int escapeDelayMs);

  /// Where the next bytes read from the terminal go, after those held; never empty.
  std::span<char> room();
  /// count bytes were read into room().
  void took(std::size_t count) { end_ += count; }

  /// The next input of those held (one given back first); nothing when none is. Bytes that end
  /// inside a key's sequence wait for the rest up to the escape delay for each byte, and then
  /// count as characters; bytes that end inside a character take what the source has at once.
  std::optional<TerminalInput> next(ByteSource& source) {
    if (ready_.empty() && head_ == end_ && !characters_.unfinished()) return std::nullopt;
    return nextHeld(source);
  }

  /// The PC key of input and of the inputs that follow it at once (decodeKey): those held, then
  /// what the source has without waiting. The first input it reads and does not use is kept.
  std::optional<Key> key(const TerminalInput& input, ByteSource& source, bool capitalsRule);

 private:
  class Lookahead;

  std::optional<TerminalInput> nextHeld(ByteSource& source);
  std::optional<TerminalInput> fromBytes(ByteSource& source);
  /// Reads what arrives within ms after the bytes held; false when none came.
  bool more(ByteSource& source, int ms);
  /// The first of the characters just decoded and then after; the others kept in ready_.
  std::optional<TerminalInput> decodedThen(std::optional<TerminalInput> after);
  std::string_view held() const { return {bytes_.data() + head_, end_ - head_}; }

  KeyTable table_;
  int escapeDelayMs_;
  std::vector<char> bytes_;  // read; those from head_ to end_ not yet taken
  std::size_t head_ = 0;
  std::size_t end_ = 0;
  CharacterDecoder characters_;
  std::u32string decoded_;           // characters the decoder just made, reused
  std::deque<TerminalInput> ready_;  // made or given back, before the bytes held
};

}  // namespace console
