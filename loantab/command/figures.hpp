// The schedule's figures as texts for other programs: every amount with two decimals, no currency
// sign and no grouping, rounded as the printout rounds it, from the same pass over the payments.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/number.hpp"
#include "loantab/ledger.hpp"
#include "loantab/loan_terms.hpp"

namespace loantab {

/// An amount with two decimals ("1066.19", "0.00"), rounded half up on the stored value as the
/// schedule's pictures do.
std::string moneyFigure(console::Single value);
/// An amount of either arithmetic with two decimals, rounded half up as the pictures do.
std::string amountFigure(const Amount& value);
/// A whole number as the schedule's pictures show it ("12", "1995").
std::string wholeFigure(console::Single value);

/// The summary block's figures.
struct SummaryFigures {
  std::string amount;
  std::string annualRate;  // as the summary shows it: recomputed from the monthly rate
  std::string months;      // the stored term, as its plain number ("12.5")
  std::string payment;
  std::string totalOfPayments;
  std::string totalInterest;
  bool withExtras = false;  // the savings below are set, and the rows carry their extras
  std::string interestSaved;
  std::string monthsSaved;
};

/// One schedule row, with the payment and the interest to date beside the row's own values. The
/// amounts are those of the ledger's row, lent for the call that hands the row out.
struct RowValues {
  console::Single number;
  std::string_view month;  // "JUL"
  console::Single year;
  const Amount* payment;
  const Amount* interest;
  const Amount* principal;
  const Amount* extra;    // what the month paid to principal besides the payment
  const Amount* balance;  // its size: a residue a little below zero shows as the small amount it is
  const Amount* due;      // the payments still to come
  const Amount* interestToDate;
};

/// A column of the rows written for other programs: its name, and the value it shows.
struct RowColumn {
  enum class Kind { whole, month, money };
  std::string_view name;
  Kind kind;
  using WholeField = console::Single RowValues::*;
  using MoneyField = const Amount* RowValues::*;
  WholeField whole = nullptr;
  MoneyField money = nullptr;
  bool extrasOnly = false;  // written only for a schedule with extra payments
};

/// The columns in the order the CSV and the JSON have them.
inline constexpr std::array<RowColumn, 10> kRowColumns = {{
    {"number", RowColumn::Kind::whole, &RowValues::number},
    {"month", RowColumn::Kind::month},
    {"year", RowColumn::Kind::whole, &RowValues::year},
    {"payment", RowColumn::Kind::money, nullptr, &RowValues::payment},
    {"interest", RowColumn::Kind::money, nullptr, &RowValues::interest},
    {"principal", RowColumn::Kind::money, nullptr, &RowValues::principal},
    {"extra", RowColumn::Kind::money, nullptr, &RowValues::extra, true},
    {"balance", RowColumn::Kind::money, nullptr, &RowValues::balance},
    {"due", RowColumn::Kind::money, nullptr, &RowValues::due},
    {"interest_to_date", RowColumn::Kind::money, nullptr, &RowValues::interestToDate},
}};

/// The most characters a figure takes, with room to spare.
inline constexpr std::size_t kMostFigureChars = 32;
/// Writes the figure of one column of a row ("1066.19", "JUL", "1995") at p, which has room for
/// kMostFigureChars, and returns its end.
char* putRowFigure(char* p, const RowValues& row, const RowColumn& column);

/// A year's interest: after its December payment, and for the part year of the last payment.
struct YearFigures {
  std::string year;
  std::string interest;
  std::string interestToDate;
};

/// Where the figures of one schedule go, in the order the printout has them.
class FigureSink {
 public:
  virtual ~FigureSink() = default;
  virtual void summary(const SummaryFigures& figures) = 0;
  virtual void row(const RowValues& row) = 0;
  virtual void year(const YearFigures& figures) = 0;
};

/// Computes the schedule of complete terms (as the entry checks took them) with the ledger that
/// makeLedger makes of them, and hands out its figures: the summary, then each row and each year.
void computeFigures(LoanTerms terms, FigureSink& sink,
                    const LedgerMaker& makeLedger = legacyLedger);

}  // namespace loantab
