// Code page 437 glyphs and the UTF-8 conversions.
#include "console/cp437.hpp"

#include <gtest/gtest.h>

#include <string>

namespace console {
namespace {

// Checks single glyphs against a table, then whole strings in both directions between code page
// 437 bytes and UTF-8. The closing loop ties the two conversions together: if two of its codes
// shared a glyph, one of them would not come back as itself.
TEST(Cp437Test, GlyphsOfTheCodesTheProgramsUse) {
  struct Case {
    int code;
    char32_t glyph;
  };
  for (const Case& c :
       {Case{0, U' '}, Case{1, U'\u263A'}, Case{27, U'\u2190'}, Case{65, U'A'},
        Case{127, U'\u2302'}, Case{128, U'\u00C7'}, Case{175, U'\u00BB'}, Case{186, U'\u2551'},
        Case{187, U'\u2557'}, Case{188, U'\u255D'}, Case{196, U'\u2500'}, Case{200, U'\u255A'},
        Case{201, U'\u2554'}, Case{205, U'\u2550'}, Case{219, U'\u2588'}, Case{225, U'\u00DF'},
        Case{240, U'\u2261'}, Case{255, U'\u00A0'}}) {
    EXPECT_EQ(static_cast<std::uint32_t>(cp437ToUnicode(static_cast<std::uint8_t>(c.code))),
              static_cast<std::uint32_t>(c.glyph))
        << c.code;
  }
}

TEST(Cp437Test, ConversionsRoundTrip) {
  EXPECT_EQ(cp437ToUtf8("\xC9\xCD\xBB ok"), "╔═╗ ok");
  EXPECT_EQ(utf8ToCp437("╔═╗ ok ≡ »"), "\xC9\xCD\xBB ok \xF0 \xAF");
  EXPECT_EQ(utf8ToCp437("€"), "?");
  EXPECT_EQ(utf8ToCp437("\xE2\x95"), "?");  // cut short
  // Starts at 1 because the glyph of code 0 is a space, like that of code 32, so it could not come
  // back as 0.
  for (int code = 1; code < 256; ++code) {
    const std::string byte(1, static_cast<char>(code));
    EXPECT_EQ(utf8ToCp437(cp437ToUtf8(byte)), byte) << code;
  }
}

}  // namespace
}  // namespace console
