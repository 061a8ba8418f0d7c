// The figures of one schedule from the engine's one pass over the payments.
#include "loantab/command/figures.hpp"

#include <cmath>
#include <cstddef>
#include <string_view>

#include "console/decimal.hpp"
#include "console/picture.hpp"
#include "loantab/engine.hpp"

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

// The figure without the field's fill, and without the mark of a value wider than the field.
std::string trimmed(std::string text) {
  const std::size_t start = text.find_first_not_of(" %");
  return start == std::string::npos ? text : text.substr(start);
}

class FigurePass final : public PaymentVisitor {
 public:
  FigurePass(const LoanSummary& summary, FigureSink& sink) : summary_(summary), sink_(sink) {}

  void payment(const ScheduleState& state) override {
    const auto month = static_cast<std::size_t>(state.monthIndex.value());
    sink_.row({wholeFigure(state.paymentNumber), monthNames().at(month), wholeFigure(state.year),
               moneyFigure(summary_.payment), moneyFigure(state.interest),
               moneyFigure(state.principal), moneyFigure(std::fabs(Ext(state.balance))),
               moneyFigure(state.remainingDue), moneyFigure(state.interestToDate)});
  }
  void yearEnded(const ScheduleState& state, Single year) override { writeYear(state, year); }
  void partialYear(const ScheduleState& state, Single year) override { writeYear(state, year); }

 private:
  void writeYear(const ScheduleState& state, Single year) {
    sink_.year(
        {wholeFigure(year), moneyFigure(state.yearInterest), moneyFigure(state.interestToDate)});
  }

  const LoanSummary& summary_;
  FigureSink& sink_;
};

}  // namespace

std::string moneyFigure(Single value) {
  return trimmed(console::formatPicture(moneyPicture(), value));
}

std::string wholeFigure(Single value) {
  return trimmed(console::formatPicture(wholePicture(), value));
}

void computeFigures(LoanTerms terms, FigureSink& sink) {
  deriveMonthlyRate(terms);
  const LoanSummary summary = computeLoanSummary(terms);
  const Single shownRate = Ext(terms.monthlyRate) * 1200;
  std::string months = console::numberText(terms.months);
  sink.summary({moneyFigure(terms.amount), moneyFigure(shownRate), months.substr(1),
                moneyFigure(summary.payment), moneyFigure(summary.totalOfPayments),
                moneyFigure(summary.totalInterest)});
  lookUpFirstMonth(terms);
  ScheduleState state;
  startSchedule(terms, state);
  FigurePass pass(summary, sink);
  runPayments(terms, summary, state, pass);
}

}  // namespace loantab
