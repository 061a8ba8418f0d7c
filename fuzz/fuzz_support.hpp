// What the fuzzers share: the property check, argv from bytes, the control character test, and
// runs of neighbouring singles.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace fuzz {

/// Aborts, which libFuzzer reports with the input, when a property does not hold.
inline void check(bool holds) {
  if (!holds) std::abort();
}

inline bool hasControlCharacter(const std::string& text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return true;
  }
  return false;
}

/// Calls each(f) and each(-f) for `count` singles in a row from f upwards.
template <typename Each>
void forSinglesFrom(float f, int count, Each each) {
  for (int i = 0; i < count; ++i) {
    each(f);
    each(-f);
    f = std::nextafter(f, std::numeric_limits<float>::infinity());
  }
}

/// The bytes split at NUL bytes into words; no bytes give no words.
inline std::vector<std::string> splitAtNul(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words;
  if (size > 0) {
    words.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
      if (data[i] == 0)
        words.emplace_back();
      else
        words.back() += static_cast<char>(data[i]);
    }
  }
  return words;
}

}  // namespace fuzz
