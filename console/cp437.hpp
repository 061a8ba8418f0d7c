// Code page 437 and Unicode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace console {

/// The glyph of a code page 437 code (0 shows as a blank, 1-31 and 127 as their PC glyphs).
char32_t cp437ToUnicode(std::uint8_t code);
/// Code page 437 bytes as UTF-8 glyphs.
std::string cp437ToUtf8(std::string_view bytes);
/// UTF-8 text as code page 437 bytes (for writing screen texts and expectations readably);
/// a character without a code page 437 glyph becomes "?".
std::string utf8ToCp437(std::string_view text);

}  // namespace console
