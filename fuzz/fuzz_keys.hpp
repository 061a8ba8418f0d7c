// Random bytes as a script of key presses for the fuzzers that drive a console on the headless
// host: most bytes are one character key; a byte from 0xF0 up takes the next byte as the scan
// code of a key without a character (arrows, Del, F keys, Ctrl+Break ...). And the locales the
// key fuzzers decode the terminal's characters in.
#pragma once

#include <locale.h>

#include <cstddef>
#include <cstdint>

#include "console/headless/headless_host.hpp"

namespace fuzz {

inline constexpr std::uint8_t kExtendedPrefix = 0xF0;

/// Presses the keys that bytes [from, size) give; each is pressed at the next wait for a key.
inline void pressKeys(console::HeadlessHost& host, const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] >= kExtendedPrefix && i + 1 < size) {
      host.pressKey(console::Key{'\0', static_cast<char>(data[++i])});
    } else {
      host.pressKey(console::Key(1, static_cast<char>(data[i])));
    }
  }
}

/// The character type of the C locale, or of C.UTF-8.
inline locale_t ctypeLocale(bool utf8) {
  static const locale_t c = newlocale(LC_CTYPE_MASK, "C", locale_t{});
  static const locale_t utf = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  return utf8 ? utf : c;
}

inline void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace fuzz
