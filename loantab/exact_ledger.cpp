// The exact ledger: the loop over the payments in cents.
#include "loantab/exact_ledger.hpp"

#include "loantab/payment_loop.hpp"

namespace loantab {

using console::exact::Cents;
using console::exact::centsExpansion;
using console::exact::roundHalfUp;

namespace {

Cents levelPayment(const ExactTerms& terms) {
  // The entry checks leave a rate of 0 or more and 1 to 600 months: there is always a payment.
  return *console::exact::levelPayment(terms.amount, terms.monthlyRate, terms.months);
}

// The operations payMonths calls on, in whole cents. LegacyArith offers the same set over stored
// singles, so the one loop serves both ledgers and the two sets must stay alike. The terms are
// held by reference and must outlive the loop.
struct ExactArith {
  using Money = Cents;
  const ExactTerms& terms;

  Cents interest(const Cents& owed) const {
    // Multiplying before dividing leaves a single rounding. At 12 percent a year the monthly rate
    // is 1/100, so 12,345 cents owed give 123.45, kept as 123, and 12,350 give 123.5, kept as 124.
    return roundHalfUp(owed * terms.monthlyRate.numerator, terms.monthlyRate.denominator);
  }
  bool covers(const Cents& owed, const Cents& interest, const Cents& payment,
              const Cents& extra) const {
    // Equality counts as covered: 10,000 owed and 100 interest are covered by a payment of 10,100
    // with no extra.
    return abs(Cents(owed + interest)) <= abs(Cents(payment + extra));
  }
  Cents rest(const Cents& owed, const Cents& interest, const Cents& part) const {
    return owed + interest - part;
  }
  Cents difference(const Cents& a, const Cents& b) const { return a - b; }
  Cents balance(const Cents& owed, const Cents& principal, const Cents& extra) const {
    return owed - principal - extra;
  }
  Cents sum(const Cents& a, const Cents& b) const { return a + b; }
  Cents sum(const Cents& a, const Cents& b, const Cents& c) const { return a + b + c; }
  Amount amount(const Cents& value) const { return centsExpansion(value); }
};

PaidRows<Cents> exactRows(const LoanTerms& terms, const ExactTerms& exact,
                          const std::vector<Cents>& extras) {
  return payMonths(ExactArith{exact}, terms, exact.months, exact.amount, levelPayment(exact),
                   extras);
}

}  // namespace

std::unique_ptr<Ledger> exactLedger(const LoanTerms& terms, const ExactTerms& exact,
                                    const ExtraPlan& plan) {
  PaidRows<Cents> paid = exactRows(terms, exact, exactExtras(plan, exact.months));
  LedgerSummary summary;
  summary.amount = centsExpansion(exact.amount);
  summary.annualRate = exact.annualRate;
  summary.months = static_cast<console::Ext>(exact.months);
  summary.payment = centsExpansion(levelPayment(exact));
  summary.totalOfPayments = centsExpansion(paid.totalPaid);
  summary.totalInterest = centsExpansion(paid.totalInterest);
  if (hasExtras(plan)) {
    // The baseline is the same loan run again with a zero extra for each month; its length is the
    // number of rows that run produced.
    const PaidRows<Cents> plain = exactRows(terms, exact, std::vector<Cents>(exact.months));
    // Reads the summary's totalInterest and the size of the paid rows, so it stays after the
    // totals and before the move below.
    setSavings(summary, paid.rows.size(), centsExpansion(plain.totalInterest), plain.rows.size());
  }
  return std::make_unique<KeptLedger>(std::move(summary), std::move(paid.rows));
}

}  // namespace loantab
