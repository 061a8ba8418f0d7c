// PREPAYR's rule of 78's: sums by repeated single additions, and the entries it cannot sum.
#include <gtest/gtest.h>

#include "calculators/prepayr/prepayr.hpp"

namespace prepayr {
namespace {

TEST(PrepayrRebateTest, PercentOfTheInterest) {
  struct Case {
    double payments, payoffMonth;
    float percent;
  };
  const Case cases[] = {
      {12, 3, 57.69f},    // 45 / 78
      {12, 1, 84.62f},    //
      {36, 12, 45.05f},   // 300 / 666
      {24, 6, 57.0f},     // 171 / 300: the single fraction lies just below 0.57
      {12, 12, 0.0f},     //
      {12, 20, 0.0f},     //
      {12, 0, 100.0f},    //
      {12, -1, 116.67f},  // 91 / 78
      {12.5, 3, 57.69f},  // counts stop at the whole number below
      {12, 2.5, 57.69f},  //
  };
  for (const Case& c : cases) {
    const Rebate rebate = computeRebate(c.payments, c.payoffMonth);
    EXPECT_EQ(rebate.problem, Problem::none) << c.payments << " / " << c.payoffMonth;
    EXPECT_EQ(rebate.percent.value(), c.percent) << c.payments << " / " << c.payoffMonth;
  }
}

TEST(PrepayrRebateTest, SumsAreRepeatedSingleAdditions) {
  EXPECT_EQ(sumOfMonths(5792).value(), 16776528.0f);  // the last sum that stays exact
  EXPECT_EQ(sumOfMonths(5793).value(), 16782320.0f);  // n (n + 1) / 2 would be 16782321
  EXPECT_EQ(sumOfMonths(10000).value(), 50002896.0f);
  EXPECT_EQ(sumOfMonths(0.99f).value(), 0.0f);
}

TEST(PrepayrRebateTest, EntriesItCannotSumAreProblemsNotHangs) {
  struct Case {
    double payments, payoffMonth;
    Problem problem;
  };
  const Case cases[] = {
      {0, 0, Problem::noPayments},  // an empty first entry
      {-5, 2, Problem::noPayments},
      {0.5, 0, Problem::noPayments},
      {16777216, 3, Problem::tooLarge},  // the counter could not pass it
      {12, -16777210, Problem::tooLarge},
      {16777215, 0, Problem::none},  // the largest count still summed
  };
  for (const Case& c : cases) {
    EXPECT_EQ(computeRebate(c.payments, c.payoffMonth).problem, c.problem)
        << c.payments << " / " << c.payoffMonth;
  }
  EXPECT_THROW(computeRebate(1e39, 3), console::ConsoleError);
  EXPECT_THROW(computeRebate(12, -1e39), console::ConsoleError);
}

}  // namespace
}  // namespace prepayr
