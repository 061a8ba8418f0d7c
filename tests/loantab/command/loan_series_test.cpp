// The chart's figures as data: the balance after each payment and each calendar year's interest
// and principal, against the CSV rows of the same schedule.
#include "loantab/command/loan_series.hpp"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "loantab/command/loan_chart.hpp"
#include "loantab/command/schedule_text.hpp"
#include "tests/loantab/schedule_run.hpp"

namespace loantab {
namespace {

using testing::loanTerms;

// A CSV row's field.
std::string csvField(const std::string& line, int column) {
  // Columns count from 0: the loop reads column + 1 fields and keeps the last, so column 2 of
  // "1,JUL,1995,88.85" gives 1995. A column past the end of the line returns the line's last
  // field, since a failed read leaves the string as it was.
  std::istringstream fields(line);
  std::string field;
  for (int i = 0; i <= column; ++i) std::getline(fields, field, ',');
  return field;
}

// Whole cents add up exactly, so the yearly sums below can be compared with EXPECT_EQ and no
// tolerance.
std::int64_t csvCents(const std::string& line, int column) {
  return centsOf(csvField(line, column));
}

TEST(LoanSeriesTest, TheSeriesAreTheCsvRowsByMonthAndByYear) {
  struct Case {
    float amount, rate, months;
    const char* month;
    std::vector<int> years;
    const char* first;
  };
  const Case cases[] = {
      {1000, 12, 12, "JUL", {1995, 1996}, "JUL 1995"},
      {1000, 12, 12, "JAN", {1995}, "JAN 1995"},
      {10000, 9, 60, "DEC", {1995, 1996, 1997, 1998, 1999, 2000}, "DEC 1995"},
  };
  // The years follow from the start month: 60 payments from DEC 1995 are 1 in 1995, 48 in 1996 to
  // 1999 and 11 in 2000, six calendar years in all.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    const LoanTerms terms = loanTerms(Device::printer, c.amount, c.rate, c.months, c.month);
    const LoanSeries series = loanSeries(terms);
    EXPECT_EQ(series.firstPayment, c.first);

    std::istringstream csv(csvRows(terms));
    std::vector<std::int64_t> balances;
    std::map<int, std::pair<std::int64_t, std::int64_t>> byYear;  // interest, principal
    for (std::string line; std::getline(csv, line);) {
      balances.push_back(csvCents(line, 6));
      // A year's first row creates its pair with both sums at 0.
      auto& year = byYear[std::stoi(csvField(line, 2))];
      year.first += csvCents(line, 4);
      year.second += csvCents(line, 5);
    }
    EXPECT_EQ(series.balances, balances);
    // Stops here on a wrong count, since the loop below indexes series.years by the expected
    // years.
    ASSERT_EQ(series.years.size(), c.years.size());
    for (std::size_t i = 0; i < c.years.size(); ++i) {
      const YearPaid& paid = series.years[i];
      EXPECT_EQ(paid.year, c.years[i]);
      EXPECT_EQ(paid.interest, byYear[paid.year].first) << paid.year;
      EXPECT_EQ(paid.principal, byYear[paid.year].second) << paid.year;
    }
    // Paid off: the last balance is no more than the residue of a cent.
    EXPECT_LE(series.balances.back(), 1);
  }
}

TEST(LoanSeriesTest, CentsAndDollarLabels) {
  struct Case {
    const char* figure;
    std::int64_t cents;
    const char* label;
  };
  const Case cases[] = {
      {"0.00", 0, "$0"},
      {"0.50", 50, "$0.50"},
      {"12.05", 1205, "$12.05"},
      {"1000.00", 100000, "$1,000"},
      {"150000.00", 15000000, "$150,000"},
      {"-3.10", -310, "-$3.10"},
      {"1234567.00", 123456700, "$1,234,567"},
  };
  for (const Case& c : cases) {
    // The label works from the cents, not the text: 1205 becomes $12.05, while 100000 drops its
    // zero cents and becomes $1,000.
    EXPECT_EQ(centsOf(c.figure), c.cents) << c.figure;
    EXPECT_EQ(dollarLabel(c.cents), c.label) << c.figure;
  }
}

}  // namespace
}  // namespace loantab
