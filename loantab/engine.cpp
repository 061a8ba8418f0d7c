// The amortization engine. Every formula is one extended precision expression over stored singles;
// the assignment to a Single field is its one rounding.
#include "loantab/engine.hpp"

namespace loantab {

using console::Ext;
using console::Single;

namespace {

ScheduleState firstPayment(const LoanTerms& terms) {
  ScheduleState state;
  state.monthIndex = terms.firstMonthIndex;
  state.year = terms.firstYear;
  state.paymentNumber = 1;
  return state;
}

void computeMonth(const LoanTerms& terms, const LoanSummary& summary, ScheduleState& state) {
  const bool first = state.paymentNumber == 1;
  state.remainingDue =
      Ext(terms.months) * Ext(summary.payment) - Ext(summary.payment) * Ext(state.paymentNumber);
  // The first payment's interest runs on the amount; later ones on the balance left before them.
  const Ext owed = first ? Ext(terms.amount) : Ext(state.balance);
  state.interest = owed * Ext(terms.monthlyRate);
  state.interestToDate = Ext(state.interestToDate) + Ext(state.interest);
  state.principal = Ext(summary.payment) - Ext(state.interest);
  state.yearInterest = Ext(state.yearInterest) + Ext(state.interest);
  state.balance = owed - Ext(state.principal);
}

// Steps the calendar after a payment's row; true when that payment was in December.
bool advanceMonth(ScheduleState& state) {
  state.monthIndex = Ext(state.monthIndex) + 1;
  if (state.monthIndex > 11) {
    state.year = Ext(state.year) + 1;
    return true;
  }
  return false;
}

void closeYear(ScheduleState& state) { state.yearInterest = 0; }

}  // namespace

LoanSummary computeLoanSummary(const LoanTerms& terms) {
  const Ext t = 1 + Ext(terms.monthlyRate);
  const Ext u = console::power(t, -Ext(terms.months));
  const Ext d = 1 - u;
  LoanSummary summary;
  if (d == 0) {
    // A rate of 0 (or one too small to move the power off 1) is an interest-free loan: the amount
    // is spread evenly over the months instead of dividing by zero.
    summary.payment = console::divide(terms.amount, terms.months);
  } else {
    // The amount is divided first and the rate multiplied last.
    const Ext q = console::divide(terms.amount, d);
    summary.payment = q * Ext(terms.monthlyRate);
  }
  summary.totalOfPayments = Ext(terms.months) * Ext(summary.payment);
  summary.totalInterest = Ext(terms.months) * Ext(summary.payment) - Ext(terms.amount);
  return summary;
}

void Amortization::run(PaymentVisitor& visitor) const {
  ScheduleState state = firstPayment(terms_);
  const Single limit = terms_.months;
  for (; state.paymentNumber <= limit; state.paymentNumber = Ext(state.paymentNumber) + 1) {
    computeMonth(terms_, summary_, state);
    visitor.payment(state);
    const bool yearEnded = advanceMonth(state);
    if (yearEnded) {
      visitor.yearEnded(state, Ext(state.year) - 1);
      closeYear(state);
    }
    if (state.paymentNumber == terms_.months) {
      if (!yearEnded) {
        visitor.partialYear(state, state.year);
        closeYear(state);
      }
      visitor.lastPayment(state);
    }
    visitor.afterPayment(state);
    // A month index of 12 turns back to January only now: until here it tells that a year ended.
    if (yearEnded) state.monthIndex = 0;
  }
}

}  // namespace loantab
