// Keys as the programs see them, and the PC scan codes of the keys without a character.
#pragma once

#include <cstdint>
#include <string>

namespace console {

/// A key press: one character code, or code 0 and a scan code.
using Key = std::string;

/// The scan code that follows code 0 for a key without a character. Each value is the PC's own.
enum class ScanCode : std::uint8_t {
  ctrlBreak = 0,
  ctrlAt = 3,    // Ctrl+@ (Ctrl+Space on most terminals)
  backTab = 15,  // Shift+Tab
  altQ = 16,
  altW = 17,
  altE = 18,
  altR = 19,
  altT = 20,
  altY = 21,
  altU = 22,
  altI = 23,
  altO = 24,
  altP = 25,
  altA = 30,
  altS = 31,
  altD = 32,
  altF = 33,
  altG = 34,
  altH = 35,
  altJ = 36,
  altK = 37,
  altL = 38,
  altZ = 44,
  altX = 45,
  altC = 46,
  altV = 47,
  altB = 48,
  altN = 49,
  altM = 50,
  f1 = 59,
  f10 = 68,  // F2-F9 lie between
  home = 71,
  up = 72,
  pageUp = 73,
  left = 75,
  right = 77,
  end = 79,
  down = 80,
  pageDown = 81,
  insert = 82,
  del = 83,
  shiftF1 = 84,  // Shift, Ctrl and Alt with F1-F10 run from here
  altF10 = 113,  // to here
  ctrlLeft = 115,
  ctrlRight = 116,
  ctrlEnd = 117,
  ctrlPageDown = 118,
  ctrlHome = 119,
  alt1 = 120,  // Alt+2 to Alt+9 follow
  alt0 = 129,
  ctrlPageUp = 132,
  f11 = 133,
  f12 = 134,
  altF12 = 140,  // Shift, Ctrl and Alt with F11 and F12 run from 135 to here
};

/// The scan code as the byte that follows code 0.
constexpr std::uint8_t scanValue(ScanCode scan) { return static_cast<std::uint8_t>(scan); }

/// The key of code 0 and a scan code.
inline Key scanKey(ScanCode scan) { return Key{'\0', static_cast<char>(scan)}; }

/// The scan code of a function key, F1 to F12.
constexpr ScanCode functionScan(int n) {
  return n <= 10 ? static_cast<ScanCode>(scanValue(ScanCode::f1) + n - 1)
                 : static_cast<ScanCode>(scanValue(ScanCode::f11) + n - 11);
}

/// Whether the scan code is a function key, alone or with Shift, Ctrl or Alt.
constexpr bool isFunctionScan(std::uint8_t scan) {
  const auto within = [scan](ScanCode from, ScanCode to) {
    return scan >= scanValue(from) && scan <= scanValue(to);
  };
  return within(ScanCode::f1, ScanCode::f10) || within(ScanCode::shiftF1, ScanCode::altF10) ||
         within(ScanCode::f11, ScanCode::altF12);
}

/// Well-known keys as pollKey returns them.
namespace keys {
inline const Key enter = "\r";
inline const Key escape = "\x1b";
inline const Key space = " ";
inline const Key backspace = "\b";
inline const Key tab = "\t";
inline const Key ctrlC = "\x03";
inline const Key ctrlBreak = scanKey(ScanCode::ctrlBreak);
inline const Key up = scanKey(ScanCode::up);
inline const Key down = scanKey(ScanCode::down);
inline const Key left = scanKey(ScanCode::left);
inline const Key right = scanKey(ScanCode::right);
inline const Key home = scanKey(ScanCode::home);
inline const Key end = scanKey(ScanCode::end);
inline const Key pageUp = scanKey(ScanCode::pageUp);
inline const Key pageDown = scanKey(ScanCode::pageDown);
inline const Key insert = scanKey(ScanCode::insert);
inline const Key del = scanKey(ScanCode::del);
inline const Key ctrlLeft = scanKey(ScanCode::ctrlLeft);
inline const Key ctrlRight = scanKey(ScanCode::ctrlRight);
inline const Key ctrlEnd = scanKey(ScanCode::ctrlEnd);
/// F1 to F12.
inline Key function(int n) { return scanKey(functionScan(n)); }
}  // namespace keys

}  // namespace console
