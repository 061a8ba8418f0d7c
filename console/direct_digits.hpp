// The direct path from a stored single to its digits, for the figures whose rounding it gives
// exactly: the units of |x| x 10^d rounded half up, and their digits written two at a time.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "console/number.hpp"

namespace console {

/// Below 10^16 a single's picture figure with at most two decimals is its exact value rounded
/// half up: from 2^24 up a single is a whole number, and below that its value times 100 lies at
/// least 1/(100 x 2^24) of itself away from any half it is not, far more than the 16-digit
/// expansion the picture rounds first can move it. |x| x 100 + 0.5 is exact in the extended
/// format there (31 significant bits below 2^60), and its floor fits a 64-bit integer.
inline constexpr Ext kDirectLimit = 1e16L;

/// base^0 to base^(count - 1).
template <std::uint64_t base, std::size_t count>
constexpr std::array<std::uint64_t, count> powersOf() {
  std::array<std::uint64_t, count> powers{};
  std::uint64_t p = 1;
  for (std::uint64_t& power : powers) {
    power = p;
    p *= base;
  }
  return powers;
}

/// 10^0 to 10^19, every power of ten a 64-bit integer holds.
inline constexpr std::array<std::uint64_t, 20> kPowersOfTen = powersOf<10, 20>();

/// The units of size (a magnitude) x scale (1, 10 or 100) rounded half up into `units`; false
/// from kDirectLimit up.
inline bool directUnits(Ext size, std::uint64_t scale, std::uint64_t& units) {
  if (!(size < kDirectLimit)) return false;
  units = static_cast<std::uint64_t>(static_cast<std::int64_t>(size * scale + 0.5L));
  return true;
}

namespace detail {

// "00" to "99".
constexpr std::array<char, 200> twoDigitTable() {
  std::array<char, 200> table{};
  for (std::size_t i = 0; i < 100; ++i) {
    table[2 * i] = static_cast<char>('0' + i / 10);
    table[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return table;
}
inline constexpr std::array<char, 200> kTwoDigits = twoDigitTable();

}  // namespace detail

/// Writes the two digits of n (below 100) in front of p and returns their start.
inline char* putTwoDigits(char* p, std::uint64_t n) {
  p -= 2;
  std::copy_n(detail::kTwoDigits.data() + 2 * n, 2, p);
  return p;
}

/// Writes the digits of n ("0" for 0) in front of p and returns their start: at most 20.
inline char* putDigits(char* p, std::uint64_t n) {
  for (; n >= 1'000'000'000; n /= 100) p = putTwoDigits(p, n % 100);
  // The rest in 32-bit arithmetic, which is cheaper.
  auto rest = static_cast<std::uint32_t>(n);
  for (; rest >= 100; rest /= 100) p = putTwoDigits(p, rest % 100);
  if (rest >= 10) return putTwoDigits(p, rest);
  *--p = static_cast<char>('0' + rest);
  return p;
}

}  // namespace console
