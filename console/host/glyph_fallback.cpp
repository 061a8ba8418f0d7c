// The fallback glyphs of code page 437.
#include "console/host/glyph_fallback.hpp"

#include <string_view>

namespace console {

namespace {

// Two separate lookups by a glyph's code: lineGlyph sorts box and symbol codes into shapes, and
// asciiGlyph reads one character from this table. Neither calls the other, and the table has an
// entry for every code, so it also answers where lineGlyph gives none.
constexpr std::string_view kAscii =
    " oovv***#o#mfdd*"     // 0x00
    "><|!PS_|^v><L-^v"     // 0x10
    " !\"#$%&'()*+,-./"    // 0x20
    "0123456789:;<=>?"     // 0x30
    "@ABCDEFGHIJKLMNO"     // 0x40
    "PQRSTUVWXYZ[\\]^_"    // 0x50
    "`abcdefghijklmno"     // 0x60
    "pqrstuvwxyz{|}~^"     // 0x70
    "CueaaaaceeeiiiAA"     // 0x80
    "EaAooouuyOUcLYPf"     // 0x90
    "aiounNao\?--\?\?!<>"  // 0xA0
    "###|+++++++++|++"     // 0xB0
    "++++-+++++++++=+"     // 0xC0
    "++++++++++++####"     // 0xD0
    "aBGpSsutFTOd8fen"     // 0xE0
    "=+><()/~o..vn2# ";    // 0xF0
static_assert(kAscii.size() == 256);

}  // namespace

// Single, double and mixed forms of a shape share one result: 0xDA and 0xC9 both give upperLeft.
LineGlyph lineGlyph(std::uint8_t code) {
  switch (code) {
    case 0xC4:
    case 0xCD:
      return LineGlyph::horizontal;
    case 0xB3:
    case 0xBA:
      return LineGlyph::vertical;
    case 0xDA:
    case 0xC9:
    case 0xD5:
    case 0xD6:
      return LineGlyph::upperLeft;
    case 0xBF:
    case 0xBB:
    case 0xB8:
    case 0xB7:
      return LineGlyph::upperRight;
    case 0xC0:
    case 0xC8:
    case 0xD4:
    case 0xD3:
      return LineGlyph::lowerLeft;
    case 0xD9:
    case 0xBC:
    case 0xBE:
    case 0xBD:
      return LineGlyph::lowerRight;
    // A tee is named for the side its arm points to, not the side of its stem.
    case 0xC3:
    case 0xCC:
    case 0xC6:
    case 0xC7:
      return LineGlyph::teeRight;
    case 0xB4:
    case 0xB9:
    case 0xB5:
    case 0xB6:
      return LineGlyph::teeLeft;
    case 0xC2:
    case 0xCB:
    case 0xD1:
    case 0xD2:
      return LineGlyph::teeDown;
    case 0xC1:
    case 0xCA:
    case 0xCF:
    case 0xD0:
      return LineGlyph::teeUp;
    case 0xC5:
    case 0xCE:
    case 0xD7:
    case 0xD8:
      return LineGlyph::cross;
    case 0xDB:
    // The half blocks give the same glyph as the full block 0xDB, so their halves are lost.
    case 0xDC:
    case 0xDD:
    case 0xDE:
    case 0xDF:
      return LineGlyph::block;
    case 0xB0:
    case 0xB1:
    case 0xB2:
      return LineGlyph::shade;
    case 0xF8:
      return LineGlyph::degree;
    case 0xF1:
      return LineGlyph::plusMinus;
    case 0xE3:
      return LineGlyph::pi;
    case 0x9C:
      return LineGlyph::sterling;
    case 0x07:
    case 0xF9:
    case 0xFA:
      return LineGlyph::bullet;
    case 0x1B:
      return LineGlyph::arrowLeft;
    case 0x1A:
      return LineGlyph::arrowRight;
    case 0x18:
      return LineGlyph::arrowUp;
    case 0x19:
      return LineGlyph::arrowDown;
    case 0xF3:
      return LineGlyph::lessEqual;
    case 0xF2:
      return LineGlyph::greaterEqual;
    case 0x04:
      return LineGlyph::diamond;
    default:
      return LineGlyph::none;
  }
}

// An 8-bit code is at most 255, the table's last index, so no range check is needed.
char asciiGlyph(std::uint8_t code) { return kAscii[code]; }

}  // namespace console
