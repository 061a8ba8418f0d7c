// The decimal expansion against the reference that prints every digit. The first eight bytes are a
// double and the first four a single; the first ten also pick 16 digits D and a power k, and the
// double and the single nearest to the 17 digits D5 x 10^k, where the rounding decides, are taken
// with their neighbours. Each must expand exactly as the reference has it; a value that is not
// finite raises 6.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "console/decimal.hpp"
#include "console/errors.hpp"
#include "console/number.hpp"
#include "fuzz/printed_expansion.hpp"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void compare(double x) {
  if (!std::isfinite(x)) {
    try {
      console::decimalExpansion(x);
      check(false);
    } catch (const console::ConsoleError& error) {
      check(error.code() == console::ErrorCode::overflow);
    }
    return;
  }
  const console::DecimalExpansion got = console::decimalExpansion(x);
  const console::DecimalExpansion want = reference::printedExpansion(x);
  check(got.negative == want.negative && got.digits == want.digits &&
        got.exponent == want.exponent);
}

template <class T>
void compareAround(T x) {
  compare(x);
  compare(std::nextafter(x, T{0}));
  compare(std::nextafter(x, std::numeric_limits<T>::infinity()));
}

void compareNearTies(const std::uint8_t* data) {
  std::uint64_t bits;
  std::memcpy(&bits, data, sizeof bits);
  std::uint16_t power;
  std::memcpy(&power, data + sizeof bits, sizeof power);
  // The powers reach a little past each format's range.
  constexpr std::uint64_t kSmallest = 1'000'000'000'000'000;
  const std::uint64_t digits = kSmallest + bits % (9 * kSmallest);
  const std::string mantissa = std::to_string(digits) + "5e";
  compareAround(std::strtod((mantissa + std::to_string(power % 650 - 341)).c_str(), nullptr));
  compareAround(std::strtof((mantissa + std::to_string(power % 90 - 64)).c_str(), nullptr));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= sizeof(std::uint64_t) + sizeof(std::uint16_t)) compareNearTies(data);
  if (size >= sizeof(double)) {
    double d;
    std::memcpy(&d, data, sizeof d);
    compare(d);
  }
  if (size >= sizeof(float)) {
    float f;
    std::memcpy(&f, data, sizeof f);
    compare(f);
  }
  return 0;
}
