// The exact arithmetic: a ledger in whole cents with no binary rounding. The monthly rate is the
// annual rate over 1200 exactly; the payment A r / (1 - (1 + r)^-n) and each month's interest
// (balance x r) are exact quotients rounded half up to cents; the last month pays the balance
// and its interest, so the balance ends at 0.00.
#pragma once

#include <cstddef>
#include <memory>

#include "console/decimal.hpp"
#include "console/exact/cents.hpp"
#include "loantab/extra_payments.hpp"
#include "loantab/ledger.hpp"
#include "loantab/loan_terms.hpp"

namespace loantab {

/// The terms as typed, exactly.
struct ExactTerms {
  console::exact::Cents amount;
  console::DecimalExpansion annualRate;  // in percent
  console::exact::Rate monthlyRate;
  std::size_t months = 0;
};

/// The exact ledger; terms gives the calendar (first month looked up). With extras in the plan,
/// the savings are against the exact schedule without them.
std::unique_ptr<Ledger> exactLedger(const LoanTerms& terms, const ExactTerms& exact,
                                    const ExtraPlan& plan);

}  // namespace loantab
