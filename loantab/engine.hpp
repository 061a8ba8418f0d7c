// The amortization engine: the level payment and totals of a set of loan terms, and the figures of
// one payment at a time over a pass. Every quantity is a stored single; formulas are evaluated in
// extended precision and rounded once, where they are stored.
#pragma once

#include "console/number.hpp"
#include "loantab/loan_terms.hpp"

namespace loantab {

struct LoanSummary {
  console::Single payment;
  console::Single totalOfPayments;
  console::Single totalInterest;
};

/// The running figures of one pass over the payments.
struct ScheduleState {
  console::Single paymentNumber;
  console::Single monthIndex;  // 0-11, and 12 for a moment after a December payment
  console::Single year;
  console::Single interest;
  console::Single principal;
  console::Single balance;
  console::Single remainingDue;
  console::Single interestToDate;
  console::Single yearInterest;
};

/// The level payment and totals of terms whose monthly rate is derived.
LoanSummary computeLoanSummary(const LoanTerms& terms);

/// What a pass over the payments hands out, payment by payment. Each call sees the state as it
/// stands at that point; the year's interest is closed after yearEnded and partialYear return.
class PaymentVisitor {
 public:
  virtual ~PaymentVisitor() = default;
  /// The figures of payment paymentNumber, with the month and year of its row.
  virtual void payment(const ScheduleState& state) = 0;
  /// After a December payment: the year that ended, with yearInterest for it.
  virtual void yearEnded(const ScheduleState& /*state*/, console::Single /*year*/) {}
  /// At the last payment when it ended no year: the year it falls in, with yearInterest so far.
  virtual void partialYear(const ScheduleState& /*state*/, console::Single /*year*/) {}
  /// At the last payment, after its year lines.
  virtual void lastPayment(const ScheduleState& /*state*/) {}
  /// Everything of the payment handed out; the calendar has not yet wrapped to January.
  virtual void afterPayment(const ScheduleState& /*state*/) {}
};

/// The engine over one set of terms (monthly rate derived, first month looked up): their
/// summary, and passes over their payments.
class Amortization {
 public:
  explicit Amortization(const LoanTerms& terms)
      : terms_(terms), summary_(computeLoanSummary(terms_)) {}

  const LoanTerms& terms() const { return terms_; }
  const LoanSummary& summary() const { return summary_; }

  /// One pass over the payments, from payment 1 while the number is at most months (the limit
  /// taken once, compared as singles, the number growing by exactly 1). Every pass hands out the
  /// same figures. A term with a fraction has no last payment.
  void run(PaymentVisitor& visitor) const;

 private:
  LoanTerms terms_;
  LoanSummary summary_;
};

}  // namespace loantab
