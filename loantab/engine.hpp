// The amortization engine: the level payment and totals of a set of loan terms, and the figures of
// one payment at a time. Every quantity is a stored single; formulas are evaluated in extended
// precision and rounded once, where they are stored.
#pragma once

#include "console/number.hpp"

namespace loantab {

struct LoanTerms;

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

LoanSummary computeLoanSummary(const LoanTerms& terms);
void startSchedule(const LoanTerms& terms, ScheduleState& state);
void computeMonth(const LoanTerms& terms, const LoanSummary& summary, ScheduleState& state);
/// Steps the calendar after a payment's row; true when that payment was in December.
bool advanceMonth(ScheduleState& state);
/// True between advanceMonth and wrapMonth when the payment just written was in December.
bool yearEndedAt(const ScheduleState& state);
/// Turns a month index of 12 back to 0, once the year block and closing lines have been written.
void wrapMonth(ScheduleState& state);
void closeYear(ScheduleState& state);
void endPass(ScheduleState& state);
void restartSchedule(const LoanTerms& terms, ScheduleState& state);

}  // namespace loantab
