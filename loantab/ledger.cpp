// The legacy ledger over the engine's pass, and the pass over rows computed beforehand.
#include "loantab/ledger.hpp"

#include <cmath>

#include "console/rate.hpp"

namespace loantab {

using console::DecimalExpansion;
using console::Ext;
using console::Single;

namespace {

// The engine's pass handed out as ledger rows: the same stored singles, the level payment in
// every row, and no extras.
class LegacyPass final : public PaymentVisitor {
 public:
  // Keeps references only, so the terms, summary and visitor must outlive the pass.
  LegacyPass(const LoanTerms& terms, const LoanSummary& summary, LedgerVisitor& visitor)
      : terms_(terms), summary_(summary), visitor_(visitor) {}

  // The row is kept and its figures set in place: its amounts hold singles from the start.
  void payment(const ScheduleState& state) override {
    row_.paymentNumber = state.paymentNumber;
    row_.monthIndex = state.monthIndex;
    row_.year = state.year;
    setSingle(row_.payment, summary_.payment);
    setSingle(row_.interest, state.interest);
    setSingle(row_.principal, state.principal);
    setSingle(row_.balance, state.balance);
    setSingle(row_.due, state.remainingDue);
    setSingle(row_.interestToDate, state.interestToDate);
    // Set on the row whose number equals the term, such as payment 360 of 360.
    row_.last = state.paymentNumber == terms_.months;
    visitor_.payment(row_);
  }
  void yearEnded(const ScheduleState& state, Single year) override {
    // Hands out the row filled by the latest payment call, as the other callbacks below do, so
    // payment must come first for each month.
    visitor_.yearEnded(row_, {year, state.yearInterest, state.interestToDate});
  }
  void partialYear(const ScheduleState& state, Single year) override {
    visitor_.partialYear(row_, {year, state.yearInterest, state.interestToDate});
  }
  void lastPayment(const ScheduleState&) override { visitor_.lastPayment(row_); }
  void afterPayment(const ScheduleState&) override { visitor_.afterPayment(row_); }

 private:
  const LoanTerms& terms_;
  const LoanSummary& summary_;
  LedgerVisitor& visitor_;
  LedgerRow row_;
};

class LegacyLedger final : public Ledger {
 public:
  explicit LegacyLedger(const LoanTerms& terms)
      : amortization_(terms), summary_(legacySummary(terms, amortization_.summary())) {}
  const LedgerSummary& summary() const override { return summary_; }
  void run(LedgerVisitor& visitor) override {
    // A new pass for each run starts with a fresh row. It refers to the terms and summary held by
    // amortization_, not to the constructor's argument.
    LegacyPass pass(amortization_.terms(), amortization_.summary(), visitor);
    amortization_.run(pass);
  }

 private:
  // Declared before summary_ because members are initialised in this order and summary_ is built
  // from this one's summary.
  Amortization amortization_;
  LedgerSummary summary_;
};

}  // namespace

LedgerSummary legacySummary(const LoanTerms& terms, const LoanSummary& engine) {
  LedgerSummary summary;
  summary.amount = terms.amount;
  // Worked back from the stored monthly rate, so 0.01 a month shows as 12. Rounding on the way can
  // make it differ slightly from the rate typed.
  summary.annualRate = Single(console::annualPercentOf(terms.monthlyRate));
  summary.months = terms.months;
  summary.payment = engine.payment;
  summary.totalOfPayments = engine.totalOfPayments;
  summary.totalInterest = engine.totalInterest;
  return summary;
}

void formatAmount(const console::PictureSpec& picture, const Amount& amount,
                  console::ItemText& out) {
  // The visit picks the formatPicture overload for whichever type the amount holds.
  std::visit([&](const auto& value) { console::formatPicture(picture, value, out); }, amount);
}

// A new Amount holds a single, the variant's first type, so setMagnitude writes a single in place
// and replaces it only for a decimal.
Amount magnitude(const Amount& amount) {
  Amount size;
  setMagnitude(size, amount);
  return size;
}

// A single must be exactly zero: a tiny residue is not zero, even where a picture would show it as
// 0.00.
bool isZero(const Amount& amount) {
  if (const auto* single = std::get_if<Single>(&amount)) return *single == 0;
  return std::get<DecimalExpansion>(amount).digits == "0";
}

console::exact::Cents shownCents(const Amount& amount) {
  if (const auto* single = std::get_if<Single>(&amount)) {
    return console::exact::shownCents(single->value());
  }
  return console::exact::centsOf(std::get<DecimalExpansion>(amount));
}

std::unique_ptr<Ledger> legacyLedger(const LoanTerms& terms) {
  return std::make_unique<LegacyLedger>(terms);
}

// Changes the caller's terms. Both steps must come before make, which receives the terms as const
// and counts on the rate and first month being set.
std::unique_ptr<Ledger> scheduleLedger(LoanTerms& terms, const LedgerMaker& make) {
  deriveMonthlyRate(terms);
  lookUpFirstMonth(terms);
  return make(terms);
}

// Repeats the callback order of the engine's pass from the kept rows. With a first payment in
// July, a 12 month loan gets yearEnded at payment 6, then partialYear and lastPayment at payment
// 12, in June. A 6 month loan ends in December, so payment 6 gets yearEnded and lastPayment but no
// partialYear.
void KeptLedger::run(LedgerVisitor& visitor) {
  for (const KeptRow& kept : rows_) {
    const LedgerRow& row = kept.row;
    // The year's interest is a running figure kept with each row, so it is right for a full year
    // and for a part year alike.
    const YearTotals year{row.year, kept.yearInterest, row.interestToDate};
    visitor.payment(row);
    const bool december = row.monthIndex == 11;
    if (december) visitor.yearEnded(row, year);
    if (row.last) {
      if (!december) visitor.partialYear(row, year);
      visitor.lastPayment(row);
    }
    visitor.afterPayment(row);
  }
}

}  // namespace loantab
