// Extra payments to principal: an amount in a run of months, or once in one month. The legacy
// arithmetic's ledger with extras is here; the exact one takes the same plan.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "console/decimal.hpp"
#include "console/exact/cents.hpp"
#include "console/number.hpp"
#include "loantab/ledger.hpp"
#include "loantab/loan_terms.hpp"

namespace loantab {

/// One extra amount, paid in each of the payments from..to (numbered from 1, both included).
struct ExtraPayment {
  console::DecimalExpansion exact;  // as given
  console::Single single;           // as the legacy arithmetic stores it
  std::size_t from = 1;
  std::size_t to = 1;
};
using ExtraPlan = std::vector<ExtraPayment>;

/// Whether any extra of the plan is more than zero.
bool hasExtras(const ExtraPlan& plan);

/// The extra of each month 1..months, in the legacy arithmetic: the month's extras added in one
/// extended expression and stored once.
std::vector<console::Single> legacyExtras(const ExtraPlan& plan, std::size_t months);
/// The same in cents.
std::vector<console::exact::Cents> exactExtras(const ExtraPlan& plan, std::size_t months);

/// Sets the summary's savings against the plain schedule's total interest and months.
void setSavings(LedgerSummary& summary, std::size_t rows, const Amount& plainInterest,
                std::size_t plainMonths);

/// The legacy arithmetic with extras, over terms of whole months whose monthly rate is derived
/// and first month looked up: every figure a stored single, the extra taken in the expression of
/// the balance.
std::unique_ptr<Ledger> legacyExtrasLedger(const LoanTerms& terms, const ExtraPlan& plan);

}  // namespace loantab
