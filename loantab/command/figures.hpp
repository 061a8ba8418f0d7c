// The schedule's figures as texts for other programs: every amount with two decimals, no currency
// sign and no grouping, rounded as the printout rounds it, from the same pass over the payments.
#pragma once

#include <string>

#include "console/number.hpp"
#include "loantab/loan_terms.hpp"

namespace loantab {

/// An amount with two decimals ("1066.19", "0.00"), rounded half up on the stored value as the
/// schedule's pictures do.
std::string moneyFigure(console::Single value);
/// A whole number as the schedule's pictures show it ("12", "1995").
std::string wholeFigure(console::Single value);

/// The summary block's figures.
struct SummaryFigures {
  std::string amount;
  std::string annualRate;  // as the summary shows it: recomputed from the monthly rate
  std::string months;      // the stored term, as its plain number ("12.5")
  std::string payment;
  std::string totalOfPayments;
  std::string totalInterest;
};

/// One schedule row, with the payment and the interest to date beside the row's own figures.
struct RowFigures {
  std::string number;
  std::string month;  // "JUL"
  std::string year;
  std::string payment;
  std::string interest;
  std::string principal;
  std::string balance;  // its size: a residue a little below zero shows as the small amount it is
  std::string due;      // the payments still to come
  std::string interestToDate;
};

/// A year's interest: after its December payment, and for the part year of the last payment.
struct YearFigures {
  std::string year;
  std::string interest;
  std::string interestToDate;
};

/// Where the figures of one schedule go, in the order the printout has them.
class FigureSink {
 public:
  virtual ~FigureSink() = default;
  virtual void summary(const SummaryFigures& figures) = 0;
  virtual void row(const RowFigures& figures) = 0;
  virtual void year(const YearFigures& figures) = 0;
};

/// Computes the schedule of complete terms (as the entry checks took them) and hands out its
/// figures: the summary, then each row and each year.
void computeFigures(LoanTerms terms, FigureSink& sink);

}  // namespace loantab
