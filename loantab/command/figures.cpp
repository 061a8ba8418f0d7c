// The figures of one schedule from the engine's one pass over the payments.
#include "loantab/command/figures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <variant>

#include "console/decimal.hpp"
#include "console/direct_digits.hpp"
#include "console/picture.hpp"
#include "loantab/ledger.hpp"

namespace loantab {

using console::Ext;
using console::Single;

namespace {

// The widest fields a picture has: no figure of a schedule needs more, and the pictures' own
// rounding gives the same cents as the printout's narrower fields.
const console::PictureSpec& moneyPicture() {
  static const console::PictureSpec spec = console::parsePicture("#####################.##");
  return spec;
}

const console::PictureSpec& wholePicture() {
  static const console::PictureSpec spec = console::parsePicture("########################");
  return spec;
}

// Writes the picture's figure at p without the field's fill, and without the mark of a value wider
// than the field; returns its end. The widest is 28 characters: "%", a sign and 24 digits (the
// most a field lets through before the exponent form), then the point and the cents, "%" left out.
char* putTrimmed(char* p, const std::string& text) {
  const std::size_t start = text.find_first_not_of(" %");
  const std::string_view figure =
      std::string_view(text).substr(start == std::string::npos ? 0 : start);
  return std::copy(figure.begin(), figure.end(), p);
}

// Writes [-]digits, with a point and two decimals when there are cents, of |x| x scale rounded
// half up at p and returns its end; nothing from 10^16 up.
template <std::uint64_t scale>
char* putDirect(char* out, Single value) {
  const Ext x = value;
  std::uint64_t units = 0;
  if (!console::directUnits(std::fabs(x), scale, units)) return nullptr;
  // The digits end in the middle of the buffer, so that the 24 characters from their start, which
  // are copied at once, lie in it.
  std::array<char, 48> text{};
  char* const end = text.data() + 24;
  char* p = end;
  if constexpr (scale == 100) {
    p = console::putTwoDigits(p, units % 100);
    *--p = '.';
    units /= 100;
  }
  p = console::putDigits(p, units);
  if (x < 0) *--p = '-';
  std::memcpy(out, p, 24);
  return out + (end - p);
}

char* putMoney(char* p, Single value) {
  char* const end = putDirect<100>(p, value);
  return end ? end : putTrimmed(p, console::formatPicture(moneyPicture(), value));
}

char* putWhole(char* p, Single value) {
  char* const end = putDirect<1>(p, value);
  return end ? end : putTrimmed(p, console::formatPicture(wholePicture(), value));
}

std::string figureText(Single value, char* (*put)(char*, Single)) {
  std::array<char, kMostFigureChars> text;
  return {text.data(), put(text.data(), value)};
}

// An exact amount goes through the picture; a single as putMoney writes it.
char* putAmount(char* p, const Amount& value) {
  if (const auto* single = std::get_if<Single>(&value)) return putMoney(p, *single);
  return putTrimmed(
      p, console::formatPicture(moneyPicture(), std::get<console::DecimalExpansion>(value)));
}

class FigurePass final : public LedgerVisitor {
 public:
  explicit FigurePass(FigureSink& sink) : sink_(sink) {}

  void payment(const LedgerRow& row) override {
    const auto month = static_cast<std::size_t>(row.monthIndex.value());
    setMagnitude(balance_, row.balance);
    sink_.row({row.paymentNumber, monthNames().at(month), row.year, &row.payment, &row.interest,
               &row.principal, &row.extra, &balance_, &row.due, &row.interestToDate});
  }
  void yearEnded(const LedgerRow&, const YearTotals& year) override { writeYear(year); }
  void partialYear(const LedgerRow&, const YearTotals& year) override { writeYear(year); }

 private:
  void writeYear(const YearTotals& year) {
    sink_.year(
        {wholeFigure(year.year), amountFigure(year.interest), amountFigure(year.interestToDate)});
  }

  FigureSink& sink_;
  Amount balance_;  // the row's balance as its size
};

}  // namespace

char* putRowFigure(char* p, const RowValues& row, const RowColumn& column) {
  switch (column.kind) {
    case RowColumn::Kind::whole:
      return putWhole(p, row.*column.whole);
    case RowColumn::Kind::month:
      return std::copy(row.month.begin(), row.month.end(), p);
    case RowColumn::Kind::money:
      return putAmount(p, *(row.*column.money));
  }
  return p;
}

std::string moneyFigure(Single value) { return figureText(value, putMoney); }

std::string amountFigure(const Amount& value) {
  std::array<char, kMostFigureChars> text;
  return {text.data(), putAmount(text.data(), value)};
}

std::string wholeFigure(Single value) { return figureText(value, putWhole); }

void computeFigures(LoanTerms terms, FigureSink& sink, const LedgerMaker& makeLedger) {
  const std::unique_ptr<Ledger> ledger = scheduleLedger(terms, makeLedger);
  const LedgerSummary& s = ledger->summary();
  SummaryFigures summary;
  summary.amount = amountFigure(s.amount);
  summary.annualRate = amountFigure(s.annualRate);
  summary.months = console::numberText(s.months).substr(1);
  summary.payment = amountFigure(s.payment);
  summary.totalOfPayments = amountFigure(s.totalOfPayments);
  summary.totalInterest = amountFigure(s.totalInterest);
  if (s.withExtras) {
    summary.withExtras = true;
    summary.interestSaved = amountFigure(s.interestSaved);
    summary.monthsSaved = wholeFigure(s.monthsSaved);
  }
  sink.summary(summary);
  FigurePass pass(sink);
  ledger->run(pass);
}

}  // namespace loantab
