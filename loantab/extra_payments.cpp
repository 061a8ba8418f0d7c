// The extras of each month, and the legacy arithmetic's ledger with them.
#include "loantab/extra_payments.hpp"

#include <algorithm>
#include <cmath>

#include "loantab/engine.hpp"
#include "loantab/payment_loop.hpp"

namespace loantab {

using console::Ext;
using console::Single;
using console::exact::Cents;

namespace {

// The engine's arithmetic: each figure one extended expression over stored singles, rounded once.
struct LegacyArith {
  using Money = Single;
  // A fraction of the balance for one month, not a percentage: interest multiplies by it directly.
  Single rate;

  Single interest(Single owed) const { return Ext(owed) * Ext(rate); }
  bool covers(Single owed, Single interest, Single payment, Single extra) const {
    // Both sides are compared as extended sums; storing either as a single first could tip a near
    // tie the other way.
    return std::fabs(Ext(owed) + Ext(interest)) <= std::fabs(Ext(payment) + Ext(extra));
  }
  Single rest(Single owed, Single interest, Single part) const {
    return Ext(owed) + Ext(interest) - Ext(part);
  }
  Single difference(Single a, Single b) const { return Ext(a) - Ext(b); }
  Single balance(Single owed, Single principal, Single extra) const {
    // Taking the extra off in a second stored step would round twice and could change the last
    // digits of the balance.
    return Ext(owed) - Ext(principal) - Ext(extra);
  }
  Single sum(Single a, Single b) const { return Ext(a) + Ext(b); }
  Single sum(Single a, Single b, Single c) const { return Ext(a) + Ext(b) + Ext(c); }
  Amount amount(Single value) const { return value; }
};

// Builds one slot for each month and lets add combine an entry with what the slot already holds,
// so entries that overlap add up in plan order.
template <class Money, class Add>
std::vector<Money> perMonth(const ExtraPlan& plan, std::size_t months, Add add) {
  std::vector<Money> extras(months);
  for (const ExtraPayment& extra : plan) {
    // Payments count from 1 and slots from 0, so from must be at least 1. In a loan of 360 months,
    // an extra from 3 to 500 fills slots 2 to 359; one that starts after month 360 adds nothing.
    for (std::size_t k = extra.from; k <= std::min(extra.to, months); ++k) {
      extras[k - 1] = add(extras[k - 1], extra);
    }
  }
  return extras;
}

}  // namespace

bool hasExtras(const ExtraPlan& plan) {
  // An empty plan, or one whose amounts are all zero, counts as having no extras.
  return std::any_of(plan.begin(), plan.end(),
                     [](const ExtraPayment& extra) { return extra.exact.digits != "0"; });
}

std::vector<Single> legacyExtras(const ExtraPlan& plan, std::size_t months) {
  return perMonth<Single>(plan, months, [](Single sum, const ExtraPayment& extra) {
    return Single(Ext(sum) + Ext(extra.single));
  });
}

std::vector<Cents> exactExtras(const ExtraPlan& plan, std::size_t months) {
  return perMonth<Cents>(plan, months, [](const Cents& sum, const ExtraPayment& extra) {
    return Cents(sum + console::exact::centsOf(extra.exact));
  });
}

// Needs the summary's totalInterest to hold the interest with extras already. Plain interest of
// 1,200.00 against 950.25 gives 249.75 saved.
void setSavings(LedgerSummary& summary, std::size_t rows, const Amount& plainInterest,
                std::size_t plainMonths) {
  summary.withExtras = true;
  // The difference of the two totals as they are shown.
  summary.interestSaved =
      console::exact::centsExpansion(shownCents(plainInterest) - shownCents(summary.totalInterest));
  // The counts are converted before the subtraction because an unsigned difference would wrap if
  // rows were the larger. 360 plain months and 300 rows give 60.
  summary.monthsSaved = static_cast<Ext>(plainMonths) - static_cast<Ext>(rows);
}

std::unique_ptr<Ledger> legacyExtrasLedger(const LoanTerms& terms, const ExtraPlan& plan) {
  const LoanSummary plain = computeLoanSummary(terms);
  const auto months = static_cast<std::size_t>(terms.months.value());
  const LegacyArith arith{terms.monthlyRate};
  PaidRows<Single> paid =
      payMonths(arith, terms, months, terms.amount, plain.payment, legacyExtras(plan, months));
  LedgerSummary summary = legacySummary(terms, plain);
  // The summary starts with the plain schedule's totals; both are replaced before setSavings
  // compares the new interest with the plain one. The payment shown stays the level payment.
  summary.totalOfPayments = paid.totalPaid;
  summary.totalInterest = paid.totalInterest;
  setSavings(summary, paid.rows.size(), plain.totalInterest, months);
  return std::make_unique<KeptLedger>(std::move(summary), std::move(paid.rows));
}

}  // namespace loantab
