// A single's picture text (the direct path where it applies) against the text of its exact
// expansion, which the digit path lays out; a single's expansion always fits that path's digits,
// so the two must agree byte for byte. The first four bytes are the bits of a single, the next
// eight pick a whole number n, and the rest is the picture. A run of 64 singles around the one
// given, and one around (n + 1/2) / 10^decimals, where the two roundings could part, is taken,
// each with both signs.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "console/decimal.hpp"
#include "console/errors.hpp"
#include "console/picture.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

void compare(const console::PictureSpec& spec, float f) {
  if (!std::isfinite(f)) return;
  const console::PictureValue expanded = console::decimalExpansion(f);
  fuzz::check(console::formatPicture(spec, console::Single(f)) ==
              console::formatPicture(spec, expanded));
}

void compareAround(const console::PictureSpec& spec, float f) {
  for (int i = 0; i < 32; ++i) {
    f = std::nextafter(f, -std::numeric_limits<float>::infinity());
  }
  fuzz::forSinglesFrom(f, 64, [&spec](float g) { compare(spec, g); });
}

// The single nearest to (n + 1/2) / 10^decimals.
float nearHalf(std::uint64_t n, int decimals) {
  return static_cast<float>((static_cast<long double>(n) + 0.5L) /
                            std::pow(10.0L, static_cast<long double>(decimals)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 12) return 0;
  float f = 0;
  std::memcpy(&f, data, sizeof f);
  std::uint64_t n = 0;
  std::memcpy(&n, data + 4, 8);
  const std::string_view picture(reinterpret_cast<const char*>(data + 12), size - 12);
  console::PictureSpec spec;
  try {
    spec = console::parsePicture(picture);
  } catch (const console::ConsoleError&) {
    return 0;
  }
  if (spec.textField) return 0;
  compareAround(spec, f);
  // Below 2^(n's bits) for every width of n: small and large figures alike.
  compareAround(spec, nearHalf(n >> (n % 64), spec.numeric.decimals));
  return 0;
}
