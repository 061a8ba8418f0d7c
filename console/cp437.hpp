// Code page 437 and Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console {

/// The glyph of a code page 437 code (0 shows as a blank, 1-31 and 127 as their PC glyphs).
char32_t cp437ToUnicode(std::uint8_t code);
/// Code page 437 bytes as UTF-8 glyphs.
std::string cp437ToUtf8(std::string_view bytes);
/// Printer bytes (code page 437, CR LF line ends) as UTF-8 text with LF line ends.
std::string printerBytesToUtf8(std::string_view bytes);
/// UTF-8 text as code page 437 bytes (for writing screen texts and expectations readably);
/// a character without a code page 437 glyph becomes "?".
std::string utf8ToCp437(std::string_view text);

/// The code a character typed on the keyboard gives: ASCII as itself, any other character by its
/// code page 437 glyph (128-255); nothing for a character the code page does not hold.
std::optional<std::uint8_t> typedCode(char32_t character);
/// UTF-8 text as the line the keyboard gives when it is typed, one code a character (typedCode),
/// so a check counts and places its characters as it does in a reply typed at a prompt. Nothing
/// when a character has no code or the UTF-8 is malformed.
std::optional<std::string> typedLine(std::string_view text);

}  // namespace console
