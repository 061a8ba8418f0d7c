// The exact decimal expansion of a value and the plain number form built from it.
#include "console/decimal.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "console/direct_digits.hpp"
#include "console/errors.hpp"
#include "console/number.hpp"

namespace console {

namespace {

constexpr int kExpansionDigits = 16;
constexpr std::size_t kNumberTextDigits = 7;

// base^0 to base^(count - 1), each below 2^64.
// The largest power of ten in a 32-bit limb.
constexpr int kLimbDecimals = 9;

// floor(e x log10(2)); 78913 / 2^18 gives it exactly for 0 <= e <= 1650, and for e < 0 the
// product is never whole, so its floor lies one below minus the floor of -e.
constexpr int floorLog10Pow2(int e) {
  return e >= 0 ? (e * 78913) >> 18 : -((-e * 78913) >> 18) - 1;
}

// A natural number in 32-bit limbs, least significant first. m x 10^p, as the smallest doubles
// need it, takes at most 1135 bits, and m x 2^q of the largest 1024.
class Natural {
 public:
  explicit Natural(std::uint64_t v)
      : limbs_{static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)}, size_(2) {
    trim();
  }

  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      const std::uint64_t t = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
  }

  // Divides, dropping the remainder.
  void divide(std::uint32_t divisor) {
    std::uint64_t rest = 0;
    for (std::size_t i = size_; i-- > 0;) {
      const std::uint64_t t = (rest << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(t / divisor);
      rest = t % divisor;
    }
    trim();
  }

  void shiftLeft(int bits) {
    const std::size_t whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    limbs_[size_] = 0;
    for (std::size_t i = size_ + 1; i-- > 0;) {
      std::uint32_t v = limbs_[i] << part;
      if (part != 0 && i > 0) v |= limbs_[i - 1] >> (32 - part);
      limbs_[i + whole] = v;
    }
    std::fill_n(limbs_.begin(), whole, 0);
    size_ += whole + 1;
    trim();
  }

  // The number over 2^bits, rounded down; it must be below 2^64.
  std::uint64_t shiftedRight(int bits) const {
    const std::size_t at = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    const std::uint64_t low = limb(at) | std::uint64_t{limb(at + 1)} << 32;
    const std::uint64_t high = part == 0 ? 0 : std::uint64_t{limb(at + 2)} << (64 - part);
    return (low >> part) | high;
  }

 private:
  std::uint32_t limb(std::size_t i) const { return i < size_ ? limbs_[i] : 0; }
  void trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  }

  std::array<std::uint32_t, 40> limbs_{};
  std::size_t size_;
};

constexpr std::array<std::uint64_t, 28> kPowersOfFive = powersOf<5, 28>();

// floor(m x 2^q / 10^scale) from one 64-bit product where m x 2^q is a whole number of units of
// 10^p below 2^64 (for q < 0, m x 5^-q units of 10^q), as it is for most figures; else nothing.
std::optional<std::uint64_t> scaledDownInWord(std::uint64_t m, int q, int scale) {
  std::uint64_t units = m;
  int p = 0;
  if (q >= 0) {
    if (static_cast<int>(std::bit_width(m)) + q > 64) return std::nullopt;
    units = m << q;
  } else {
    const auto k = static_cast<std::size_t>(-q);
    if (k >= kPowersOfFive.size() || __builtin_mul_overflow(m, kPowersOfFive[k], &units)) {
      return std::nullopt;
    }
    p = q;
  }
  // A result below 2^64 puts 10^(p - scale) below it too, so only the table's range is in doubt.
  const int places = p - scale;
  if (places >= static_cast<int>(kPowersOfTen.size()) ||
      -places >= static_cast<int>(kPowersOfTen.size())) {
    return std::nullopt;
  }
  return places >= 0 ? units * kPowersOfTen[static_cast<std::size_t>(places)]
                     : units / kPowersOfTen[static_cast<std::size_t>(-places)];
}

// floor(m x 2^q / 10^scale), exactly; the result must be below 2^64.
std::uint64_t scaledDown(std::uint64_t m, int q, int scale) {
  if (const std::optional<std::uint64_t> inWord = scaledDownInWord(m, q, scale)) return *inWord;
  Natural n(m);
  for (int p = -scale; p > 0; p -= kLimbDecimals) {
    n.multiply(static_cast<std::uint32_t>(
        kPowersOfTen[static_cast<std::size_t>(std::min(p, kLimbDecimals))]));
  }
  if (q > 0) n.shiftLeft(q);
  for (int p = scale; p > 0; p -= kLimbDecimals) {
    n.divide(static_cast<std::uint32_t>(
        kPowersOfTen[static_cast<std::size_t>(std::min(p, kLimbDecimals))]));
  }
  return n.shiftedRight(q < 0 ? -q : 0);
}

// Moves `places` trailing zeros of n into the exponent when n has them; a constant divisor lets
// the compiler divide by multiplying.
template <std::size_t places>
void dropZeros(std::uint64_t& n, int& exponent) {
  constexpr std::uint64_t unit = kPowersOfTen[places];
  if (n % unit != 0) return;
  n /= unit;
  exponent += static_cast<int>(places);
}

// Moves trailing zeros of the digits into the exponent; "0" stays as it is.
void dropTrailingZeros(DecimalExpansion& e) {
  while (e.digits.size() > 1 && e.digits.back() == '0') {
    e.digits.pop_back();
    ++e.exponent;
  }
}

}  // namespace

namespace detail {

std::string roundHalfUp(std::string_view digits, std::size_t keep) {
  std::string kept(digits.substr(0, keep));
  if (keep >= digits.size() || digits[keep] < '5') return kept;
  std::size_t i = kept.size();
  while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
  if (i == 0) return "1" + kept;
  ++kept[i - 1];
  return kept;
}

std::string exponentForm(std::string_view digits, int exponent) {
  std::string text(1, digits.front());
  if (digits.size() > 1) {
    text += '.';
    text += digits.substr(1);
  }
  const int shown = exponent + static_cast<int>(digits.size()) - 1;
  std::string power = std::to_string(std::abs(shown));
  if (power.size() < 2) power.insert(0, "0");
  return text + (shown < 0 ? "E-" : "E+") + power;
}

void roundToDigits(DecimalExpansion& e, std::size_t digits) {
  if (e.digits.size() <= digits) return;
  // A carry makes the kept digits one longer; the place of the last one stays.
  e.exponent += static_cast<int>(e.digits.size() - digits);
  e.digits = roundHalfUp(e.digits, digits);
  dropTrailingZeros(e);
}

}  // namespace detail

DecimalExpansion decimalExpansion(double x) {
  if (!std::isfinite(x)) raise(ErrorCode::overflow);
  DecimalExpansion e;
  if (x == 0) {
    e.digits = "0";
    return e;
  }
  e.negative = x < 0;
  // |x| = m x 2^q with an odd m below 2^53.
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const int biased = static_cast<int>(bits >> 52 & 0x7FF);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int q = -1074;
  if (biased != 0) {
    m |= std::uint64_t{1} << 52;
    q = biased - 1075;
  }
  const int zeroBits = std::countr_zero(m);
  m >>= zeroBits;
  q += zeroBits;

  // 2^(b-1) <= |x| < 2^b puts the first digit at 10^floorLog10Pow2(b-1) or one place higher, so
  // the first 17 or 18 digits come out, rounded down.
  const int b = static_cast<int>(std::bit_width(m)) + q;
  int scale = floorLog10Pow2(b - 1) - kExpansionDigits;
  std::uint64_t first17 = scaledDown(m, q, scale);
  if (first17 >= kPowersOfTen[kExpansionDigits + 1]) {
    first17 /= 10;
    ++scale;
  }
  // Half up on the 17th digit; a carry through sixteen nines gives 10^16, still one integer.
  std::uint64_t kept = first17 / 10 + (first17 % 10 >= 5 ? 1 : 0);
  // Its trailing zeros (16 at most) go into the exponent, 16, 8, 4, 2 and 1 places at a time.
  e.exponent = scale + 1;
  dropZeros<16>(kept, e.exponent);
  dropZeros<8>(kept, e.exponent);
  dropZeros<4>(kept, e.exponent);
  dropZeros<2>(kept, e.exponent);
  dropZeros<1>(kept, e.exponent);
  std::array<char, 20> text{};
  e.digits =
      std::string(text.data(), std::to_chars(text.data(), text.data() + text.size(), kept).ptr);
  return e;
}

// A whole number of at most seven digits keeps them all in the seven-digit rounding and needs
// no exponent form: its text is the sign and the integer's digits.
std::string numberText(Single x) {
  const float v = x.value();
  constexpr float kSevenDigits = 1e7f;
  if (v != 0 && std::abs(v) < kSevenDigits && std::trunc(v) == v) {
    std::array<char, 9> text{};  // the sign and seven digits at most
    char* const end = text.data() + text.size();
    char* first = putDigits(end, static_cast<std::uint64_t>(std::abs(v)));
    *--first = v < 0 ? '-' : ' ';
    return std::string(first, end);
  }
  return detail::expandedNumberText(x);
}

std::string detail::expandedNumberText(Single x) {
  DecimalExpansion e = decimalExpansion(x.value());
  std::string text(1, e.negative ? '-' : ' ');
  if (e.digits == "0") return text + "0";
  detail::roundToDigits(e, kNumberTextDigits);
  const int n = static_cast<int>(e.digits.size());
  const int p = n + e.exponent;  // digits before the point
  if (std::abs(e.exponent) > static_cast<int>(kNumberTextDigits) ||
      p > static_cast<int>(kNumberTextDigits)) {
    return text + detail::exponentForm(e.digits, e.exponent);
  }
  if (p >= n) return text + e.digits + std::string(static_cast<std::size_t>(e.exponent), '0');
  if (p > 0) {
    const auto before = static_cast<std::size_t>(p);
    return text + e.digits.substr(0, before) + "." + e.digits.substr(before);
  }
  return text + "." + std::string(static_cast<std::size_t>(-p), '0') + e.digits;
}

}  // namespace console
