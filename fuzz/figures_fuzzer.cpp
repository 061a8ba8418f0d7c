// The schedule figures against the pictures they stand for. The first four bytes are the bits of
// a single; the next eight pick a whole number of cents n below 2^53, and the single nearest to
// n + 1/2 cents, where the two roundings could part. A run of 64 singles from just below each is
// taken, each with both signs: every finite one must give the money figure and the whole figure
// exactly as the widest pictures show them, fill and "%" taken away.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "console/picture.hpp"
#include "fuzz/fuzz_support.hpp"
#include "loantab/command/figures.hpp"

namespace {

std::string pictured(const char* picture, console::Single x) {
  const std::string text = console::formatPicture(picture, x);
  const std::size_t start = text.find_first_not_of(" %");
  return start == std::string::npos ? text : text.substr(start);
}

void compare(float f) {
  if (!std::isfinite(f)) return;
  const console::Single x(f);
  fuzz::check(loantab::moneyFigure(x) == pictured("#####################.##", x));
  fuzz::check(loantab::wholeFigure(x) == pictured("########################", x));
}

void compareAround(float f) { fuzz::forSinglesFrom(f, 64, compare); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  std::uint32_t bits = 0;
  std::memcpy(&bits, data, 4);
  float f = 0;
  std::memcpy(&f, &bits, 4);
  compareAround(std::nextafter(std::nextafter(f, 0.0f), 0.0f));
  if (size < 12) return 0;
  std::uint64_t cents = 0;
  std::memcpy(&cents, data + 4, 8);
  cents >>= 11;  // below 2^53: the half-cent values span every single there is
  const auto half = static_cast<float>((static_cast<long double>(cents) + 0.5L) / 100);
  float start = half;
  for (int i = 0; i < 32 && start > 0; ++i) start = std::nextafter(start, 0.0f);
  compareAround(start);
  return 0;
}
