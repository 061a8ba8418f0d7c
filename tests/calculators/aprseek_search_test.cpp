// APRSEEK's payment gate and rate search.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calculators/aprseek/aprseek.hpp"
#include "console/picture.hpp"

namespace aprseek {
namespace {

TEST(AprseekSearchTest, FindsTheRateOrReportsItOutOfRange) {
  struct Case {
    double amount, payment, months;
    const char* shown;  // the rate through "##.##", or nullptr when above 50 %
  };
  const Case cases[] = {
      {10000, 332.14, 36, "12.00"},  // the fine search stops at 11.99984 before rounding
      {1000, 87.92, 12, "10.01"},    // 87.92 lies just above the payment at 10 %
      {5000, 100, 60, " 7.42"},
      {1200, 100, 12, " 0.00"},  // found at the first step above 0, never evaluated at 0
      {1000, 2000, 1, nullptr},
      {0, 10, 12, nullptr},         // every computed payment is 0
      {-1000, -100, -12, " 0.00"},  // negative entries are taken as they stand
  };
  for (const Case& c : cases) {
    const Loan loan = storeLoan(c.amount, c.payment, c.months);
    ASSERT_FALSE(paymentTooSmall(loan)) << c.amount << " / " << c.payment << " / " << c.months;
    const std::optional<console::Single> rate = findRate(loan);
    if (c.shown == nullptr) {
      EXPECT_FALSE(rate) << c.amount << " / " << c.payment << " / " << c.months;
    } else {
      ASSERT_TRUE(rate) << c.amount << " / " << c.payment << " / " << c.months;
      EXPECT_EQ(console::formatPicture("##.##", *rate), c.shown) << c.amount << " / " << c.payment;
    }
  }
}

TEST(AprseekSearchTest, GateStopsPaymentsThatCannotRepay) {
  EXPECT_TRUE(paymentTooSmall(storeLoan(1000, 10, 12)));
  EXPECT_TRUE(paymentTooSmall(storeLoan(1000, 100, 0)));
  EXPECT_FALSE(paymentTooSmall(storeLoan(1200, 100, 12)));  // exactly enough passes
  EXPECT_FALSE(paymentTooSmall(storeLoan(0, 0, 0)));
}

TEST(AprseekSearchTest, EntriesTheArithmeticCannotTakeRaise) {
  EXPECT_THROW(findRate(storeLoan(0, 0, 0)), console::ConsoleError);    // 0 / 0
  EXPECT_THROW(findRate(storeLoan(-5, 10, 0)), console::ConsoleError);  // -5 r / 0
  EXPECT_THROW(storeLoan(1e39, 10, 12), console::ConsoleError);
  EXPECT_THROW(storeLoan(1000, 10, -1e39), console::ConsoleError);
}

}  // namespace
}  // namespace aprseek
