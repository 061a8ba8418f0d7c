// Exact cents: half up towards plus infinity, the decimal texts of cents, and the level payment
// against payments worked out by hand.
#include "console/exact/cents.hpp"

#include <gtest/gtest.h>

namespace {

using console::DecimalExpansion;
using console::exact::Cents;

TEST(CentsTest, RoundHalfUpGoesTowardsPlusInfinityOnATie) {
  const struct {
    int n, d, rounded;
  } cases[] = {
      {5, 2, 3},   {7, 2, 4},   {-5, 2, -2}, {-7, 2, -3}, {4, 3, 1},   {5, 3, 2},
      {-4, 3, -1}, {-5, 3, -2}, {0, 7, 0},   {6, 3, 2},   {-6, 3, -2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(console::exact::roundHalfUp(c.n, c.d), c.rounded) << c.n << " / " << c.d;
  }
}

TEST(CentsTest, CentsAndTheirDecimalsGoBothWays) {
  const struct {
    long long cents;
    DecimalExpansion e;
  } cases[] = {
      {123456, {false, "123456", -2}}, {-150, {true, "15", -1}},   {0, {false, "0", 0}},
      {100, {false, "1", 0}},          {12300, {false, "123", 0}},
  };
  for (const auto& c : cases) {
    const DecimalExpansion e = console::exact::centsExpansion(c.cents);
    EXPECT_EQ(e.negative, c.e.negative) << c.cents;
    EXPECT_EQ(e.digits, c.e.digits) << c.cents;
    EXPECT_EQ(e.exponent, c.e.exponent) << c.cents;
    EXPECT_EQ(console::exact::centsOf(c.e), c.cents) << c.cents;
  }
  // Far beyond 64 bits.
  const Cents big("123456789012345678901234567890");
  EXPECT_EQ(console::exact::centsOf(console::exact::centsExpansion(big)), big);
}

TEST(CentsTest, ShownCentsOfASingleAreThePicturesCents) {
  EXPECT_EQ(console::exact::shownCents(88.848785f), 8885);
  EXPECT_EQ(console::exact::shownCents(-0.343262f), -34);
  EXPECT_EQ(console::exact::shownCents(0.005f), 0);  // the single is 0.00499999988...
  EXPECT_EQ(console::exact::shownCents(237080.17f), 23708017);
}

TEST(CentsTest, LevelPaymentFromTheExactPower) {
  const auto monthly = [](const char* digits, int exponent) {
    return console::exact::monthlyRate({false, digits, exponent});
  };
  // 1000 at 12 % over 12 months: 1000 x .01 / (1 - 1.01^-12) = 88.8487886...
  EXPECT_EQ(console::exact::levelPayment(100000, monthly("12", 0), 12), 8885);
  // 125000 at 9 % over 360: 1005.7831...
  EXPECT_EQ(console::exact::levelPayment(12500000, monthly("9", 0), 360), 100578);
  // 1000 at 18 % over 48: 29.37499996...; in single precision it is 29.375, which goes up.
  EXPECT_EQ(console::exact::levelPayment(100000, monthly("18", 0), 48), 2937);
  // A rate of 0 spreads the amount; 100.05 over 10 is a tie, which goes up.
  EXPECT_EQ(console::exact::levelPayment(10005, monthly("0", 0), 10), 1001);
  EXPECT_EQ(console::exact::levelPayment(100000, monthly("12", 0), 1), 101000);
  // No payment: no months, or 1 + r not above 0.
  EXPECT_FALSE(console::exact::levelPayment(100000, monthly("12", 0), 0));
  EXPECT_FALSE(
      console::exact::levelPayment(100000, console::exact::monthlyRate({true, "12", 2}), 12));
}

}  // namespace
