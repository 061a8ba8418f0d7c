// The figures a chart of the loan draws, from the same pass over the payments as the CSV rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "loantab/command/figures.hpp"
#include "loantab/ledger.hpp"
#include "loantab/loan_terms.hpp"

namespace loantab {

/// What was paid in one calendar year, in cents.
struct YearPaid {
  int year = 0;
  std::int64_t interest = 0;
  std::int64_t principal = 0;
};

struct LoanSeries {
  SummaryFigures summary;
  std::string firstPayment;            // "JUL 1995"
  int firstMonth = 1;                  // 1 to 12, of the first payment
  std::vector<std::int64_t> balances;  // in cents, after each payment
  std::vector<YearPaid> years;         // each calendar year with a payment, in order
};

/// An amount figure ("1066.19") in cents.
std::int64_t centsOf(const std::string& figure);

/// The series of complete terms (as the entry checks took them): the balance after each payment
/// and each year's interest and principal, the sums of the rows' own figures.
LoanSeries loanSeries(const LoanTerms& terms, const LedgerMaker& makeLedger = legacyLedger);

}  // namespace loantab
