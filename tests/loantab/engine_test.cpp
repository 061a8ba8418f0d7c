// The amortization engine against figures worked out for known loans. Singles are compared
// exactly: the cents of long loans depend on every rounding being where it belongs.
#include "loantab/engine.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "loantab/loan_terms.hpp"

namespace loantab {
namespace {

// The defaults start the loan in July 1995: the index counts from 0, so 6 is July, and the month
// number stored beside it is 7.
LoanTerms terms(float amount, float annualRate, float months, int firstMonthIndex = 6,
                float firstYear = 1995) {
  LoanTerms t;
  t.device = Device::printer;
  t.amount = amount;
  t.annualRate = annualRate;
  // Comes after annualRate is set, as the monthly rate is worked out from it; 12 percent a year
  // gives the single nearest 0.01.
  deriveMonthlyRate(t);
  t.months = months;
  t.firstMonthIndex = static_cast<float>(firstMonthIndex);
  t.firstMonthNumber = static_cast<float>(firstMonthIndex + 1);
  t.firstYear = firstYear;
  return t;
}

struct Row {
  float paymentNumber, monthIndex, year, interest, principal, balance, remainingDue, interestToDate;
};
struct YearLine {
  float year, interest, interestToDate;
};
struct Pass {
  std::vector<Row> rows;
  std::vector<YearLine> years;  // closed years and the partial year at the last payment
  // Stays false when the engine never reports a last payment, as with a term of 12.5 months.
  bool lastPaymentReached = false;
};

// Keeps what one pass of the engine hands out, as the report would write it.
class PassRecord : public PaymentVisitor {
 public:
  // Holds the pass by reference, so the Pass must outlive the record.
  explicit PassRecord(Pass& pass) : pass_(pass) {}
  void payment(const ScheduleState& s) override {
    pass_.rows.push_back({s.paymentNumber.value(), s.monthIndex.value(), s.year.value(),
                          s.interest.value(), s.principal.value(), s.balance.value(),
                          s.remainingDue.value(), s.interestToDate.value()});
  }
  // Closed and partial years go into one list in the order they are reported, so a test tells them
  // apart by count and year.
  void yearEnded(const ScheduleState& s, console::Single year) override { keepYear(s, year); }
  void partialYear(const ScheduleState& s, console::Single year) override { keepYear(s, year); }
  void lastPayment(const ScheduleState&) override { pass_.lastPaymentReached = true; }

 private:
  void keepYear(const ScheduleState& s, console::Single year) {
    pass_.years.push_back({year.value(), s.yearInterest.value(), s.interestToDate.value()});
  }
  Pass& pass_;
};

Pass runPass(const Amortization& amortization) {
  Pass pass;
  PassRecord record(pass);
  amortization.run(record);
  return pass;
}

TEST(EngineTest, SummaryOfKnownLoans) {
  struct Case {
    float amount, rate, months, payment, totalOfPayments, totalInterest;
  };
  const Case cases[] = {
      {1000, 12, 12, 88.848785f, 1066.1854f, 66.185425f},
      {100000, 9, 360, 804.62262f, 289664.16f, 189664.14f},
      {5000, 10, 24, 230.72464f, 5537.3916f, 537.39136f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    // For 1000 at 12 percent over 12 months, 12 payments of 88.848785 come to 1066.1854, and
    // taking off the 1000 leaves 66.185425 of interest.
    const LoanSummary s = computeLoanSummary(terms(c.amount, c.rate, c.months));
    EXPECT_EQ(s.payment.value(), c.payment);
    EXPECT_EQ(s.totalOfPayments.value(), c.totalOfPayments);
    EXPECT_EQ(s.totalInterest.value(), c.totalInterest);
  }
}

TEST(EngineTest, TwelveMonthsFromJuly) {
  const Amortization amortization(terms(1000, 12, 12));
  EXPECT_EQ(amortization.terms().monthlyRate.value(), 0.0099999998f);
  const LoanSummary& s = amortization.summary();
  const Pass pass = runPass(amortization);
  ASSERT_EQ(pass.rows.size(), 12u);

  const Row& first = pass.rows[0];
  EXPECT_EQ(first.interest, 10.0f);
  EXPECT_EQ(first.principal, 78.848785f);
  EXPECT_EQ(first.balance, 921.15125f);
  EXPECT_EQ(first.remainingDue, 977.33667f);
  EXPECT_EQ(pass.rows[10].remainingDue, s.payment.value());  // after the last but one
  const Row& last = pass.rows[11];
  EXPECT_EQ(last.remainingDue, 0.0f);
  // The last payment is not adjusted to clear the loan, so the roundings leave about a hundredth
  // of a cent.
  EXPECT_NEAR(last.balance, 0.000114f, 0.0000005f);
  EXPECT_EQ(last.interestToDate, 66.18547f);
  // The running sum of twelve rounded interests ends at 66.18547, the summary's total is
  // 66.185425; the two are separate figures and must not be swapped.
  EXPECT_NE(last.interestToDate, s.totalInterest.value());

  // Calendar: JUL 1995 .. DEC 1995, then JAN 1996 .. JUN 1996.
  for (std::size_t k = 0; k < 12; ++k) {
    // The index wraps after December: k = 5 gives 11 and k = 6 gives 0, which is also where the
    // year steps to 1996.
    EXPECT_EQ(pass.rows[k].monthIndex, static_cast<float>((6 + k) % 12)) << k;
    EXPECT_EQ(pass.rows[k].year, k < 6 ? 1995.0f : 1996.0f) << k;
  }
  ASSERT_EQ(pass.years.size(), 2u);
  EXPECT_EQ(pass.years[0].year, 1995.0f);
  EXPECT_NEAR(pass.years[0].interest, 48.01f, 0.005f);
  EXPECT_EQ(pass.years[0].interestToDate, pass.years[0].interest);
  EXPECT_EQ(pass.years[1].year, 1996.0f);
  EXPECT_NEAR(pass.years[1].interest, 18.17f, 0.005f);
  EXPECT_NEAR(s.totalInterest.value(), 66.19f, 0.005f);
}

TEST(EngineTest, ThirtyYearsAtNinePercent) {
  const Pass pass = runPass(Amortization(terms(100000, 9, 360)));
  ASSERT_EQ(pass.rows.size(), 360u);
  EXPECT_EQ(pass.rows[0].interest, 750.0f);
  // The first payment of 804.62262 covers 750 of interest and 54.62262 of principal; 99945.37738
  // is then rounded to the nearest single, 99945.375.
  EXPECT_EQ(pass.rows[0].balance, 99945.375f);
  EXPECT_EQ(pass.rows[1].interest, 749.59027f);
  // Over 360 payments the roundings add up to some 34 cents below zero, while remainingDue still
  // ends at exactly 0.
  EXPECT_NEAR(pass.rows[359].balance, -0.343262f, 0.0000005f);
  EXPECT_EQ(pass.rows[359].interestToDate, 189663.66f);
  EXPECT_EQ(pass.rows[359].remainingDue, 0.0f);
}

TEST(EngineTest, TwoYearsLeaveATinyNegativeResidue) {
  const Pass pass = runPass(Amortization(terms(5000, 10, 24)));
  ASSERT_EQ(pass.rows.size(), 24u);
  EXPECT_NEAR(pass.rows[23].balance, -0.0000916f, 0.0000001f);
}

TEST(EngineTest, YearEndsAtDecemberPayments) {
  // From December: the year closes after the first payment and the next is January.
  {
    // Index 11 is December, so one payment falls in 1995 and the other eleven in January to
    // November 1996.
    const Pass pass = runPass(Amortization(terms(1000, 12, 12, 11, 1995)));
    EXPECT_EQ(pass.rows[0].year, 1995.0f);
    EXPECT_EQ(pass.rows[1].monthIndex, 0.0f);
    EXPECT_EQ(pass.rows[1].year, 1996.0f);
    ASSERT_EQ(pass.years.size(), 2u);
    EXPECT_EQ(pass.years[0].year, 1995.0f);
    EXPECT_EQ(pass.years[0].interest, pass.rows[0].interest);
    EXPECT_EQ(pass.years[1].year, 1996.0f);  // the partial year at the last payment
  }
  // Ending in December: the year block closes the last year, and no partial year follows.
  {
    const Pass pass = runPass(Amortization(terms(1000, 12, 12, 0, 1995)));
    EXPECT_EQ(pass.rows[11].monthIndex, 11.0f);
    ASSERT_EQ(pass.years.size(), 1u);
    EXPECT_EQ(pass.years[0].year, 1995.0f);
    EXPECT_EQ(pass.years[0].interestToDate, pass.rows[11].interestToDate);
  }
}

// No payment number equals 12.5, so the run stops after payment 12 without lastPayment or
// partialYear; the interest of January to June 1996 is therefore in the rows but in no year line.
TEST(EngineTest, FractionalTermHasNoLastPayment) {
  const Amortization amortization(terms(1000, 12, 12.5f));
  const LoanSummary& s = amortization.summary();
  // The fractional power gives a payment between those of 12 and 13 months.
  EXPECT_LT(s.payment.value(), computeLoanSummary(terms(1000, 12, 12)).payment.value());
  EXPECT_GT(s.payment.value(), computeLoanSummary(terms(1000, 12, 13)).payment.value());
  const Pass pass = runPass(amortization);
  EXPECT_EQ(pass.rows.size(), 12u);
  EXPECT_FALSE(pass.lastPaymentReached);
  ASSERT_EQ(pass.years.size(), 1u);  // only December 1995 closes a year
}

TEST(EngineTest, ZeroInterestSpreadsTheAmountEvenly) {
  // A rate of 0, and one so small that the power stays at 1 in extended precision.
  for (float rate : {0.0f, 1e-18f}) {
    // The usual payment formula divides by a figure that becomes 0 when the power is 1, so both
    // rates need the even split of 1200 / 12 = 100.
    SCOPED_TRACE(rate);
    const Amortization amortization(terms(1200, rate, 12));
    const LoanSummary& s = amortization.summary();
    EXPECT_EQ(s.payment.value(), 100.0f);
    EXPECT_EQ(s.totalOfPayments.value(), 1200.0f);
    EXPECT_EQ(s.totalInterest.value(), 0.0f);
    const Pass pass = runPass(amortization);
    ASSERT_EQ(pass.rows.size(), 12u);
    EXPECT_EQ(pass.rows[0].principal, 100.0f);
    EXPECT_EQ(pass.rows[0].balance, 1100.0f);
    EXPECT_EQ(pass.rows[11].balance, 0.0f);
    // The tiny rate still earns interest of about 1e-18 in the first month, so the sum is near 0
    // rather than equal to it.
    EXPECT_NEAR(pass.rows[11].interestToDate, 0.0f, 1e-12f);
  }
}

TEST(EngineTest, SecondPassRepeatsEveryFigure) {
  const Amortization amortization(terms(100000, 9, 360));
  // Both passes use the same object, so run must start again from the opening figures; a balance
  // or date left from the first pass would show in the second.
  const Pass first = runPass(amortization);
  const Pass second = runPass(amortization);
  ASSERT_EQ(second.rows.size(), first.rows.size());
  for (std::size_t k = 0; k < first.rows.size(); ++k) {
    EXPECT_EQ(second.rows[k].balance, first.rows[k].balance) << k;
    EXPECT_EQ(second.rows[k].interestToDate, first.rows[k].interestToDate) << k;
    EXPECT_EQ(second.rows[k].year, first.rows[k].year) << k;
  }
}

}  // namespace
}  // namespace loantab
