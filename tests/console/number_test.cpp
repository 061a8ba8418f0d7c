// The number model: the one rounding to single, the arithmetic faults, floor and whole numbers,
// reading typed text, the exact decimal expansion and the plain number form.
#include "console/number.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "console/decimal.hpp"
#include "console/number_parse.hpp"
#include "tests/support/expect.hpp"

namespace {

using console::ErrorCode;
using console::expectError;
using console::Ext;
using console::Single;

// ---- Single ---------------------------------------------------------------------------------

TEST(SingleTest, RoundsOnceFromExtended) {
  // 1 + 2^-24 + 2^-54 lies just above the tie between 1 and the next single. Through double it
  // would first become the tie itself and then round to even, down to 1.
  const Ext justAboveTie = 1 + std::ldexp(Ext{1}, -24) + std::ldexp(Ext{1}, -54);
  EXPECT_EQ(Single(justAboveTie).value(), 1 + std::ldexp(1.0f, -23));
  // The exact tie goes to the even neighbour, in both directions.
  EXPECT_EQ(Single(1 + std::ldexp(Ext{1}, -24)).value(), 1.0f);
  EXPECT_EQ(Single(1 + 3 * std::ldexp(Ext{1}, -24)).value(), 1 + std::ldexp(1.0f, -22));
}

TEST(SingleTest, OverflowRaisesSixAndUnderflowIsSilent) {
  expectError([] { Single(Ext{FLT_MAX} * 2); }, ErrorCode::overflow);
  expectError([] { Single(-Ext{FLT_MAX} * 2); }, ErrorCode::overflow);
  expectError([] { Single{std::numeric_limits<Ext>::quiet_NaN()}; }, ErrorCode::overflow);
  expectError([] { Single{std::numeric_limits<Ext>::infinity()}; }, ErrorCode::overflow);
  // Just above the largest single, but closer to it than to the next power of two: no overflow.
  EXPECT_EQ(Single(Ext{FLT_MAX} * (1 + std::ldexp(Ext{1}, -26))).value(), FLT_MAX);
  EXPECT_EQ(Single(Ext{1e-50L}).value(), 0.0f);
  EXPECT_EQ(Single(Ext{1e-40L}).value(), 1e-40f);  // a denormal
  EXPECT_EQ(std::fpclassify(Single(Ext{1e-40L}).value()), FP_SUBNORMAL);
}

// ---- divide, power, floor, whole numbers ------------------------------------------------------

TEST(ArithmeticTest, DivideRaisesElevenForZeroDivisorAndSixForInvalidOrHuge) {
  expectError([] { console::divide(1, 0); }, ErrorCode::divisionByZero);
  expectError([] { console::divide(-3, 0); }, ErrorCode::divisionByZero);
  expectError([] { console::divide(0, 0); }, ErrorCode::overflow);
  expectError([] { console::divide(LDBL_MAX, 0.5L); }, ErrorCode::overflow);
  EXPECT_EQ(console::divide(1, 3), 1.0L / 3);
  EXPECT_EQ(console::divide(LDBL_MIN, 1e30L), LDBL_MIN / 1e30L);  // underflow, no error
  EXPECT_EQ(console::divide(0, -5), 0);
}

TEST(ArithmeticTest, PowerInExtendedPrecision) {
  EXPECT_EQ(console::power(-2, 3), -8);
  EXPECT_EQ(console::power(-2, -2), 0.25L);
  EXPECT_EQ(console::power(0, 0), 1);
  EXPECT_EQ(console::power(10, -6000), 0);  // too small: 0 without an error
  // 1.01^-360 carries more digits than a double holds.
  const Ext discount = console::power(1.01L, -360);
  EXPECT_EQ(discount, std::pow(1.01L, -360.0L));
  EXPECT_NE(discount, static_cast<Ext>(std::pow(1.01, -360.0)));
}

TEST(ArithmeticTest, PowerFaults) {
  expectError([] { console::power(-8, 1.0L / 3); }, ErrorCode::illegalFunctionCall);
  expectError([] { console::power(0, -1); }, ErrorCode::illegalFunctionCall);
  expectError([] { console::power(10, 6000); }, ErrorCode::overflow);
  expectError([] { console::power(-10, 6001); }, ErrorCode::overflow);
}

TEST(ArithmeticTest, FloorWorksOnTheExtendedValue) {
  EXPECT_EQ(console::floorExt(-0.5L), -1);
  EXPECT_EQ(console::floorExt(2.9999999L), 2);
  EXPECT_EQ(console::floorExt(-3), -3);
  // 1 - 2^-60 is 1 in double precision; the extended value stays below 1.
  EXPECT_EQ(console::floorExt(1 - std::ldexp(Ext{1}, -60)), 0);
  // Whole numbers beyond 2^53 stay exact.
  const Ext big = std::ldexp(Ext{1}, 62) + 1;
  EXPECT_EQ(console::floorExt(big), big);
}

TEST(ArithmeticTest, WholeNumberRoundsHalvesToEven) {
  const struct {
    Ext x;
    int whole;
  } cases[] = {
      {2.5L, 2},   {3.5L, 4},         {-2.5L, -2},         {0.5L, 0},        {2.4999999L, 2},
      {-0.6L, -1}, {32767.4L, 32767}, {-32768.5L, -32768}, {-32768, -32768}, {0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(console::toWhole(c.x), c.whole) << static_cast<double>(c.x);
  for (const Ext x : {32767.5L, 32768.0L, -32768.6L, -32769.0L, 1e10L}) {
    expectError([x] { console::toWhole(x); }, ErrorCode::overflow);
  }
  expectError([] { console::toWhole(std::numeric_limits<Ext>::quiet_NaN()); }, ErrorCode::overflow);
}

// ---- parseNumber ------------------------------------------------------------------------------

TEST(ParseNumberTest, DecimalTexts) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"150000", 150000},
      {"  9.5", 9.5},
      {"1,000", 1},
      {"$500", 0},
      {"150000$", 150000},
      {"JUL", 0},
      {"1 000", 1000},
      {"1e3", 1000},
      {"-.5", -0.5},
      {"12abc", 12},
      {"", 0},
      {"1 2 3", 123},
      {"1.2.3", 1.2},
      {"- 5", -5},
      {"5%", 5},
      {"0.1", 0.1},
      {"+7", 7},
      {"--5", 0},
      {".", 0},
      {"-", 0},
      {"E5", 0},
      {"\t\n 42", 42},
      {"\r4\r2", 42},
      {"4\n2", 42},
      {"0012.50", 12.5},
      {"0.0000123", 0.0000123},
      {"1.5 E 2", 150},
      // Exponent letters in either case, E or D, with an optional sign and digits.
      {"1E3", 1000},
      {"1d3", 1000},
      {"1D+3", 1000},
      {"25e-1", 2.5},
      {"2E", 2},
      {"2E+", 2},
      {"2Ex", 2},
      {"1E5.5", 1e5},
      // Type characters end the number and never change it.
      {"5!", 5},
      {"5#", 5},
      {"5&", 5},
      {"1.5%", 1.5},
      {"40000%", 40000},
      {"1E10&", 1e10},
  };
  for (const auto& c : cases)
    EXPECT_EQ(console::parseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseNumberTest, EighteenSignificantDigitsCount) {
  // 2^53 + 1 is a tie between two doubles; the 19th digit, which would lift it, is not read.
  EXPECT_EQ(console::parseNumber("9007199254740993.001"), 9007199254740992.0);
  EXPECT_EQ(console::parseNumber("9007199254740993.01"), 9007199254740994.0);
  // Digits past the 18th keep their places before the point; leading zeros are not counted.
  EXPECT_EQ(console::parseNumber("1000000000000000000000000"), 1e24);
  EXPECT_EQ(console::parseNumber("0.000000000000000000001"), 1e-21);
  EXPECT_EQ(console::parseNumber("1234567890123456789012.5"), 1234567890123456780000.0);
}

TEST(ParseNumberTest, HexadecimalAndOctal) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"&H1F", 31},
      {"&hff", 255},
      {"  &H10", 16},
      {"&O17", 15},
      {"&o17", 15},
      {"&17", 15},
      {"&18", 1},
      {"&H", 0},
      {"&", 0},
      {"&H 1", 0},
      {"&HG", 0},
      {"&H1.5", 1},
      {"\r&H10", 0},  // a CR is no leading blank: the "&" ends the number
      // 2^65 + 2^12 + 1: the lowest bit, beyond the first 64, still decides the rounding.
      {"&H20000000000001001", 0x1p65 + 0x1p13},
      {"&H20000000000001000", 0x1p65},
  };
  for (const auto& c : cases)
    EXPECT_EQ(console::parseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseNumberTest, ExtremesGiveFiniteNumbers) {
  EXPECT_EQ(console::parseNumber("1E400"), DBL_MAX);
  EXPECT_EQ(console::parseNumber("-1E400"), -DBL_MAX);
  EXPECT_EQ(console::parseNumber("1E99999999999999999999"), DBL_MAX);
  EXPECT_EQ(console::parseNumber(std::string(100000, '9')), DBL_MAX);
  EXPECT_EQ(console::parseNumber("&H" + std::string(1000, 'F')), DBL_MAX);
  EXPECT_EQ(console::parseNumber("4.9406564584124654E-324"),
            std::numeric_limits<double>::denorm_min());
  const std::string zeros[] = {"1E-400", "-1E-400", "-0", "-0.000",
                               "0." + std::string(400, '0') + "1"};
  for (const std::string& zero : zeros) {
    const double value = console::parseNumber(zero);
    EXPECT_EQ(value, 0) << zero;
    EXPECT_FALSE(std::signbit(value)) << zero;
  }
}

TEST(ParseNumberTest, ExactValueOfTheCountedDigits) {
  const struct {
    const char* text;
    bool negative;
    const char* digits;
    int exponent;
  } cases[] = {
      {"1000.10", false, "10001", -1},  // no binary rounding: the single would be 1000.09998
      {"  9.5", false, "95", -1},
      {"-.005", true, "5", -3},
      {"1 000", false, "1", 3},       // blanks inside are skipped, trailing zeros go
      {"7.125%", false, "7125", -3},  // a type character ends the number
      {"1.5E-3", false, "15", -4},
      {"0.000", false, "0", 0},
      {"JUL", false, "0", 0},
      {"12345678901234567890", false, "123456789012345678", 2},  // 18 digits count, places stay
      {"&H10", false, "16", 0},
  };
  for (const auto& c : cases) {
    const console::DecimalExpansion e = console::parseExactNumber(c.text);
    EXPECT_EQ(e.negative, c.negative) << '"' << c.text << '"';
    EXPECT_EQ(e.digits, c.digits) << '"' << c.text << '"';
    EXPECT_EQ(e.exponent, c.exponent) << '"' << c.text << '"';
  }
}

// ---- decimal expansion and number text ---------------------------------------------------------

TEST(DecimalExpansionTest, ExactValueRoundedHalfUpToSixteenDigits) {
  const struct {
    double x;
    bool negative;
    const char* digits;
    int exponent;
  } cases[] = {
      {0, false, "0", 0},
      {100000, false, "1", 5},
      {-1.5, true, "15", -1},
      {0.1f, false, "1000000014901161", -16},     // 0.100000001490116119...
      {2.675f, false, "2674999952316284", -15},   // 2.67499995231628417...
      {0x1p-24, false, "5960464477539063", -23},  // ...390625 exactly: the tie goes up
      {1e-16, false, "1", -16},                   // 9.99999999999999979e-17 carries through nines
      {0.1, false, "1", -1},                      // 0.1000000000000000055...
      {1e22, false, "1", 22},                     // exact, 22 zeros dropped
      {1e23, false, "9999999999999999", 7},       // 99999999999999991611392
      {0x1p56, false, "7205759403792794", 1},     // 72057594037927936
      // Around the values whose digits come from one 64-bit product (m x 5^k units of 10^-k).
      {0x1p-27, false, "7450580596923828", -24},             // 5^27 units
      {0x1p-28, false, "3725290298461914", -24},             // 5^28: past the word
      {0x3p-27, false, "2235174179077148", -23},             // 3 x 5^27: past the word
      {0x1.fffffffffffffp63, false, "1844674407370955", 4},  // 64 bits whole
      {0x1.fffffffffffffp64, false, "368934881474191", 5},   // 65 bits
      {DBL_MAX, false, "1797693134862316", 293},
      {DBL_MIN, false, "2225073858507201", -323},
      {std::numeric_limits<double>::denorm_min(), false, "4940656458412465", -339},
  };
  for (const auto& c : cases) {
    const console::DecimalExpansion e = console::decimalExpansion(c.x);
    EXPECT_EQ(e.negative, c.negative) << c.x;
    EXPECT_EQ(e.digits, c.digits) << c.x;
    EXPECT_EQ(e.exponent, c.exponent) << c.x;
  }
  expectError([] { console::decimalExpansion(std::numeric_limits<double>::infinity()); },
              ErrorCode::overflow);
}

TEST(NumberTextTest, PlainAndExponentForms) {
  const struct {
    Ext x;
    const char* text;
  } cases[] = {
      {0, " 0"},
      {1, " 1"},
      {-1, "-1"},
      {0.5L, " .5"},
      {0.001L, " .001"},
      {1e-7L, " .0000001"},
      {1.5e-7L, " 1.5E-07"},
      {1234567, " 1234567"},
      {12345678, " 1.234568E+07"},
      {1e7L, " 1E+07"},
      {123.45L, " 123.45"},
      {1.0L / 3, " .3333333"},
      {2.675L, " 2.675"},
      {99999.995L, " 99999.99"},
      {-0.0L, " 0"},
      {100, " 100"},
      {-1234.5L, "-1234.5"},
      {1e-23L, " 1E-23"},  // stored as 9.999999998e-24: the carry runs through the nines
      {-FLT_MAX, "-3.402823E+38"},
      {FLT_TRUE_MIN, " 1.401298E-45"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(console::numberText(Single(c.x)), c.text) << static_cast<double>(c.x);
}

// Whole numbers below 10^7 in size take a shorter way to their text than the expansion.
TEST(NumberTextTest, WholeNumbersShowAsTheirExpansionDoes) {
  std::vector<Ext> wholes = {9999999, 9999998, 1e6L, 1e7L, 16777216, 16777217, -16777215};
  for (int n = 1; n <= 100000; ++n) wholes.push_back(n);
  for (int n = 100000; n < 10000000; n += 9973) wholes.push_back(n);
  for (const Ext whole : std::vector<Ext>(wholes)) wholes.push_back(-whole);
  for (const Ext whole : wholes) {
    const Single x(whole);
    ASSERT_EQ(console::numberText(x), console::detail::expandedNumberText(x))
        << static_cast<double>(whole);
  }
}

TEST(NumberTextTest, StoredTenthShowsAsTenth) {
  // Stored as 0.100000001490116..., which shows as .1 only when rounded from the single's own
  // expansion to 7 digits.
  const Single tenth = console::parseNumber("0.1");
  EXPECT_EQ(static_cast<double>(tenth.value()), 0.100000001490116119384765625);
  EXPECT_EQ(console::numberText(tenth), " .1");
  // Ten tenths summed in extended precision and stored once make 1; summed in single precision
  // they would make 1.00000012.
  Ext sum = 0;
  for (int i = 0; i < 10; ++i) sum += tenth;
  EXPECT_EQ(Single(sum).value(), 1.0f);
}

}  // namespace
