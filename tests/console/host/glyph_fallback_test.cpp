// Code page 437 glyphs without a UTF-8 locale.
#include "console/host/glyph_fallback.hpp"

#include <gtest/gtest.h>

namespace console {
namespace {

// Checks the two substitutes for a code page 437 glyph: a line-drawing shape, or none, and a plain
// ASCII character. Double and single lines share a shape, as 205 and 196 show; 240 has no shape
// but still gets '='.
TEST(GlyphFallbackTest, BoxCharactersUseTheLineDrawingSet) {
  const struct {
    std::uint8_t code;
    LineGlyph glyph;
  } cases[] = {
      {201, LineGlyph::upperLeft},  {187, LineGlyph::upperRight}, {200, LineGlyph::lowerLeft},
      {188, LineGlyph::lowerRight}, {205, LineGlyph::horizontal}, {196, LineGlyph::horizontal},
      {186, LineGlyph::vertical},   {197, LineGlyph::cross},      {219, LineGlyph::block},
      {'A', LineGlyph::none},       {240, LineGlyph::none},
  };
  // The unary plus promotes the code to int, so a failure prints 201 and not a raw byte.
  for (const auto& c : cases) EXPECT_EQ(lineGlyph(c.code), c.glyph) << "code " << +c.code;
}

TEST(GlyphFallbackTest, OtherGlyphsUseTheNearestAsciiCharacter) {
  const struct {
    std::uint8_t code;
    char ascii;
  } cases[] = {
      {0, ' '}, {'A', 'A'}, {'~', '~'}, {130, 'e'}, {154, 'U'}, {240, '='}, {175, '>'}, {255, ' '},
  };
  for (const auto& c : cases) EXPECT_EQ(asciiGlyph(c.code), c.ascii) << "code " << +c.code;
}

}  // namespace
}  // namespace console
