// The decimal expansion against the reference that prints every digit: the first eight bytes are a
// double and the first four a single; both must expand exactly as the reference has it, and a
// value that is not finite raises 6.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
