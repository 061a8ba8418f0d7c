// From what a terminal sends to the PC keys the programs see: a character code, or code 0 and
// a scan code. Pure tables and functions; the terminal host feeds them the bytes it reads.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/host.hpp"

namespace console {

/// The keys without a character that a terminal names by a capability or a sequence.
enum class TerminalKey {
  up,
  down,
  left,
  right,
  home,
  end,
  pageUp,
  pageDown,
  insert,
  del,
  backspace,
  enter,
  backTab,
  suspend,  // Ctrl+Z, which some entries name (the Linux console)
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
  ctrlLeft,
  ctrlRight,
  ctrlEnd,
  ctrlHome,
  ctrlPageUp,
  ctrlPageDown,
};
inline constexpr int kTerminalKeyCount = static_cast<int>(TerminalKey::ctrlPageDown) + 1;

/// The PC key of a terminal key.
Key pcKey(TerminalKey key);

/// A terminfo capability (standard or extended) that holds a key's sequence.
struct KeyCapability {
  const char* name;
  TerminalKey key;
};
std::span<const KeyCapability> keyCapabilities();

/// Sequences that terminals send for these keys whatever their terminfo entry says (an xterm
/// entry inside tmux, a screen entry without the Ctrl+arrow sequences, the Linux console).
struct KeySequence {
  std::string_view sequence;
  TerminalKey key;
};
std::span<const KeySequence> knownSequences();

/// The sequences a terminal sends for its keys, matched on the bytes it sent. A sequence may
/// name no key of ours: its bytes are then one key that is dropped whole.
class KeyTable {
 public:
  /// Adds a sequence. Where it is there already, a key is set only if it had none; a sequence
  /// that starts one already added, or that is the start of one, is left out, so that no key's
  /// bytes are ever cut short by another's.
  void add(std::string_view sequence, std::optional<TerminalKey> key);

  struct Match {
    std::size_t length = 0;  // of the longest sequence the bytes start with; 0 for none
    std::optional<TerminalKey> key;
    bool mayGrow = false;  // all the bytes are the start of a longer sequence
  };
  Match match(std::string_view bytes) const;

 private:
  struct Node {
    std::string labels;               // the next bytes of the sequences through this node
    std::vector<std::uint32_t> next;  // the node after each of them
    bool ends = false;                // a sequence ends here
    std::optional<TerminalKey> key;
  };
  /// The node after byte from node, or 0 (the root is never an after).
  std::uint32_t after(std::uint32_t node, char byte) const;

  std::vector<Node> nodes_ = {Node{}};
};

/// The PC key of a typed character, nothing for a character without a code page 437 code.
/// With the capitals rule, letters have their case inverted (Caps Lock on, Shift off).
std::optional<Key> characterKey(char32_t character, bool capitalsRule);

/// The longest escape sequence taken, the Esc included; a longer one is ended there and dropped.
inline constexpr std::size_t kMaxEscapeSequence = 32;

/// After an Esc, the characters that followed it at once, taken one at a time: how many of them
/// belong to it. Each character costs the same whatever came before, so decoding stays linear.
class EscapeScanner {
 public:
  /// Takes the next character. Once the end is known, the number of characters after the Esc
  /// that belong to it: all taken so far, or all but this one (0 when it is another Esc).
  std::optional<std::size_t> take(char32_t c);

 private:
  enum class State { start, bracket, parameters, linuxKey, ss3 };
  State state_ = State::start;
  std::size_t taken_ = 0;
};

/// Bytes from the terminal into characters of the locale (LC_CTYPE), one byte at a time. A byte
/// that is no character there, nor the start of one, is dropped alone: the bytes after it are
/// read afresh, so one stray byte never takes a key with it.
class CharacterDecoder {
 public:
  /// Takes one byte and appends the characters it completes.
  void take(unsigned char byte, std::u32string& out);
  /// No more bytes follow for now: an unfinished character's bytes are dropped one by one, and
  /// what they held back is decoded.
  void dropUnfinished(std::u32string& out);
  bool unfinished() const { return !bytes_.empty(); }

 private:
  void decode(std::u32string& out);
  std::string bytes_;  // the start of a character, at most one character long
};

/// One input as the terminal host reads it: a character, or a key it knew by its sequence (no
/// TerminalKey when the sequence names none of ours).
struct TerminalInput {
  bool isCode = false;
  char32_t character = 0;
  std::optional<TerminalKey> key;
};

/// Where the key decoder reads ahead: the inputs already waiting.
class InputSource {
 public:
  virtual ~InputSource() = default;
  /// The next input that is already there, without waiting; nothing when none is.
  virtual std::optional<TerminalInput> waiting() = 0;
  /// Gives an input read ahead back: it is the next one waiting() returns.
  virtual void giveBack(const TerminalInput& input) = 0;
};

/// The PC key that an input (and, after an Esc, the inputs already waiting) makes; nothing for
/// an input without one, or a sequence that is dropped. After an Esc, what followed at once
/// decides: a lone Esc, Alt with a key, or a sequence; reading ahead is linear and stops at
/// kMaxEscapeSequence.
std::optional<Key> decodeKey(const TerminalInput& input, InputSource& source, bool capitalsRule);

/// How long a lone Esc waits for the rest of a key sequence: the ESCDELAY setting in ms when it
/// is a whole number from 0 to 10000, else 50.
int escapeDelayMs(const char* setting);

/// The key of an Esc followed at once by these characters: a lone Esc, Alt with a letter or a
/// digit, or a known sequence; nothing for an unknown sequence, which is dropped.
std::optional<Key> escapeKey(std::u32string_view after);

}  // namespace console
