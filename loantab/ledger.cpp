// The legacy ledger over the engine's pass, and the pass over rows computed beforehand.
#include "loantab/ledger.hpp"

#include <cmath>

namespace loantab {

using console::DecimalExpansion;
using console::Ext;
using console::Single;

namespace {

// The engine's pass handed out as ledger rows: the same stored singles, the level payment in
// every row, and no extras.
class LegacyPass final : public PaymentVisitor {
 public:
  LegacyPass(const LoanTerms& terms, const LoanSummary& summary, LedgerVisitor& visitor)
      : terms_(terms), summary_(summary), visitor_(visitor) {}

  void payment(const ScheduleState& state) override {
    row_ = {state.paymentNumber,
            state.monthIndex,
            state.year,
            summary_.payment,
            state.interest,
            state.principal,
            Single(0),
            state.balance,
            state.remainingDue,
            state.interestToDate,
            state.paymentNumber == terms_.months};
    visitor_.payment(row_);
  }
  void yearEnded(const ScheduleState& state, Single year) override {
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
      : terms_(terms),
        engineSummary_(computeLoanSummary(terms)),
        summary_(legacySummary(terms, engineSummary_)) {
    startSchedule(terms_, state_);
  }
  const LedgerSummary& summary() const override { return summary_; }
  void run(LedgerVisitor& visitor) override {
    if (passes_++ > 0) restartSchedule(terms_, state_);
    LegacyPass pass(terms_, engineSummary_, visitor);
    runPayments(terms_, engineSummary_, state_, pass);
  }

 private:
  LoanTerms terms_;
  LoanSummary engineSummary_;
  LedgerSummary summary_;
  ScheduleState state_;
  int passes_ = 0;
};

}  // namespace

LedgerSummary legacySummary(const LoanTerms& terms, const LoanSummary& engine) {
  LedgerSummary summary;
  summary.amount = terms.amount;
  summary.annualRate = Single(Ext(terms.monthlyRate) * 1200);
  summary.months = terms.months;
  summary.payment = engine.payment;
  summary.totalOfPayments = engine.totalOfPayments;
  summary.totalInterest = engine.totalInterest;
  return summary;
}

console::PictureValue pictureValue(const Amount& amount) {
  if (const auto* single = std::get_if<Single>(&amount)) return *single;
  return std::get<DecimalExpansion>(amount);
}

Amount magnitude(const Amount& amount) {
  if (const auto* single = std::get_if<Single>(&amount)) return Single(std::fabs(Ext(*single)));
  DecimalExpansion size = std::get<DecimalExpansion>(amount);
  size.negative = false;
  return size;
}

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

void KeptLedger::run(LedgerVisitor& visitor) {
  for (const KeptRow& kept : rows_) {
    const LedgerRow& row = kept.row;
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
