// A schedule as every output form reads it, whatever arithmetic computed it: the summary, and one
// pass over the payments handing out each row, each year's interest and the last payment. The
// legacy ledger is the engine's pass over stored singles; other ledgers compute their rows first.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "console/decimal.hpp"
#include "console/exact/cents.hpp"
#include "console/number.hpp"
#include "console/picture.hpp"
#include "loantab/engine.hpp"
#include "loantab/loan_terms.hpp"

namespace loantab {

/// An amount of money: a stored single of the legacy arithmetic, or an exact decimal (cents).
using Amount = std::variant<console::Single, console::DecimalExpansion>;

/// The amount formatted by a picture, appended to out.
void formatAmount(const console::PictureSpec& picture, const Amount& amount,
                  console::ItemText& out);
/// Its size: a residue a little below zero shows as the small amount it is.
Amount magnitude(const Amount& amount);
/// Whether it is zero.
bool isZero(const Amount& amount);
/// The cents it shows: a single rounded as its picture rounds it.
console::exact::Cents shownCents(const Amount& amount);
/// Sets the amount to a single: in place when it holds one, as every amount of a legacy row does,
/// which spares the variant's general assignment.
inline void setSingle(Amount& amount, console::Single value) {
  if (auto* single = std::get_if<console::Single>(&amount)) {
    *single = value;
  } else {
    amount = value;
  }
}

/// Sets out to the size of amount, in place where both hold singles (as every row's figures pass
/// does with the balance).
inline void setMagnitude(Amount& out, const Amount& amount) {
  if (const auto* single = std::get_if<console::Single>(&amount)) {
    setSingle(out, console::Single(std::fabs(console::Ext(*single))));
    return;
  }
  console::DecimalExpansion size = std::get<console::DecimalExpansion>(amount);
  size.negative = false;
  out = std::move(size);
}

/// One payment's row. The calendar is kept as the legacy engine keeps it.
struct LedgerRow {
  console::Single paymentNumber;
  console::Single monthIndex;  // 0-11
  console::Single year;
  Amount payment;  // what this month pays besides the extra
  Amount interest;
  Amount principal;
  Amount extra;    // paid to principal besides the payment; zero without extras
  Amount balance;  // signed: the legacy arithmetic may leave a residue below zero
  Amount due;      // the payments still to come after this one
  Amount interestToDate;
  bool last = false;  // the payment that ends the schedule
};

/// A year's interest: after its December payment, or the part year of the last payment.
struct YearTotals {
  console::Single year;
  Amount interest;
  Amount interestToDate;
};

/// The summary of a schedule; with extras, what they save against the same loan without them.
struct LedgerSummary {
  Amount amount;
  Amount annualRate;  // as the summary shows it
  console::Single months;
  Amount payment;
  Amount totalOfPayments;
  Amount totalInterest;
  bool withExtras = false;  // rows carry an extra figure, and the savings below are set
  Amount interestSaved;
  console::Single monthsSaved;
};

/// What a pass over a ledger hands out, in the order the printout has it.
class LedgerVisitor {
 public:
  virtual ~LedgerVisitor() = default;
  virtual void payment(const LedgerRow& row) = 0;
  /// After a December payment.
  virtual void yearEnded(const LedgerRow& /*row*/, const YearTotals& /*year*/) {}
  /// At the last payment when it ended no year.
  virtual void partialYear(const LedgerRow& /*row*/, const YearTotals& /*year*/) {}
  /// At the last payment, after its year lines.
  virtual void lastPayment(const LedgerRow& /*row*/) {}
  /// Everything of the payment handed out.
  virtual void afterPayment(const LedgerRow& /*row*/) {}
};

class Ledger {
 public:
  virtual ~Ledger() = default;
  virtual const LedgerSummary& summary() const = 0;
  /// One pass over the payments; each further pass repeats it from payment 1.
  virtual void run(LedgerVisitor& visitor) = 0;
};

/// The summary block of the legacy engine: the rate shown as the monthly rate x 1200.
LedgerSummary legacySummary(const LoanTerms& terms, const LoanSummary& engine);

/// The legacy engine over terms whose monthly rate is derived and first month looked up.
std::unique_ptr<Ledger> legacyLedger(const LoanTerms& terms);

/// A row as a ledger that computes its rows first keeps it: with the year's interest so far.
struct KeptRow {
  LedgerRow row;
  Amount yearInterest;
};

/// A ledger of rows computed beforehand, whole months only: the last row is the last payment.
class KeptLedger final : public Ledger {
 public:
  KeptLedger(LedgerSummary summary, std::vector<KeptRow> rows)
      : summary_(std::move(summary)), rows_(std::move(rows)) {}
  const LedgerSummary& summary() const override { return summary_; }
  void run(LedgerVisitor& visitor) override;
  const std::vector<KeptRow>& rows() const { return rows_; }

 private:
  LedgerSummary summary_;
  std::vector<KeptRow> rows_;
};

/// Makes the ledger of terms whose monthly rate is derived and first month looked up.
using LedgerMaker = std::function<std::unique_ptr<Ledger>(const LoanTerms& terms)>;

/// The set-up of every schedule: derives the monthly rate of terms as entered and looks up their
/// first month, then has make make their ledger.
std::unique_ptr<Ledger> scheduleLedger(LoanTerms& terms, const LedgerMaker& make);

}  // namespace loantab
