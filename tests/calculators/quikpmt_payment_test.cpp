// QUIKPMT's computation: each step stored as a single, so some cents differ from a computation
// carried in double precision.
#include <gtest/gtest.h>

#include "calculators/quikpmt/quikpmt.hpp"

namespace quikpmt {
namespace {

TEST(QuikpmtPaymentTest, KnownLoans) {
  struct Case {
    double amount, months, rate;
    float payment, interest;
  };
  const Case cases[] = {
      {10000, 36, 12, 332.14f, 1957.04f},
      {1000, 12, 10, 87.92f, 55.04f},
      {10000, 12, 4.5, 853.78f, 245.36f},  // 853.79 with double intermediates
      {1000, 48, 18, 29.38f, 410.24f},     // exactly 29.375 before rounding; 29.37 in double
      {1200, 12, 10, 105.5f, 66.0f},
      {-10000, 36, 12, -332.14f, -1957.04f},
      {1000, 6.5, 12, 159.67f, 37.85f},  // fractional months; the stored 159.669998 gives .85
      // A rate too small to move the discount off 1: the amount spread over the months.
      {1000, 1, 0.00001, 1000.0f, 0.0f},
      {1200, 12, 1e-9, 100.0f, 0.0f},
  };
  for (const Case& c : cases) {
    const Payment p = computePayment(c.amount, c.months, c.rate);
    EXPECT_EQ(p.payment.value(), c.payment) << c.amount << " / " << c.months << " / " << c.rate;
    EXPECT_EQ(p.interest.value(), c.interest) << c.amount << " / " << c.months << " / " << c.rate;
  }
}

TEST(QuikpmtPaymentTest, TermsWithoutAPaymentRaise) {
  struct Case {
    double amount, months, rate;
  };
  const Case cases[] = {
      {1000, 12, -1200},    // zero base to a negative power
      {1000, 12.5, -1300},  // negative base to a fractional power
      {1000, 12, -2400},    // (-1) ^ -12 is 1: the factor divides by zero
      {1e39, 12, 10},       // entry beyond the single range
      {1000, 1e-40, 10},    // the payment is beyond the single range
  };
  for (const Case& c : cases) {
    EXPECT_THROW(computePayment(c.amount, c.months, c.rate), console::ConsoleError)
        << c.amount << " / " << c.months << " / " << c.rate;
  }
}

}  // namespace
}  // namespace quikpmt
