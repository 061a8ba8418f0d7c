// From what a terminal sends to the PC keys the programs see: a character code, or code 0 and
// a scan code. Pure tables and functions; the terminal host feeds them what curses delivers.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/host/host.hpp"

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

/// The PC key of a typed character, nothing for a character without a code page 437 code.
/// With the capitals rule, letters have their case inverted (Caps Lock on, Shift off).
std::optional<Key> characterKey(char32_t character, bool capitalsRule);

/// After an Esc: how many of the characters that followed it at once belong to it (0 when the
/// next is another Esc); nothing while more are needed to know.
std::optional<std::size_t> escapeLength(std::u32string_view after);

/// The key of an Esc followed at once by these characters: a lone Esc, Alt with a letter or a
/// digit, or a known sequence; nothing for an unknown sequence, which is dropped.
std::optional<Key> escapeKey(std::u32string_view after);

}  // namespace console
