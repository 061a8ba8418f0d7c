// The figures of one schedule from the engine's one pass over the payments.
#include "loantab/command/figures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// Writes the picture's figure at p without the field's fill, and without the mark of a value wider
// than the field; returns its end. The widest is 28 characters: "%", a sign and 24 digits (the
// most a field lets through before the exponent form), then the point and the cents, "%" left out.
char* putTrimmed(char* p, const std::string& text) {
  const std::size_t start = text.find_first_not_of(" %");
  const std::string_view figure =
      std::string_view(text).substr(start == std::string::npos ? 0 : start);
  return std::copy(figure.begin(), figure.end(), p);
}

// Below 10^16 a single's picture figure is its exact value rounded half up: from 2^24 up a single
// is a whole number, and below that its value times 100 lies at least 1/(100 x 2^24) of itself
// away from any half it is not, far more than the 16-digit expansion the picture rounds first
// can move it. |x| x 100 + 0.5 is exact in the extended format there (31 significant bits below
// 2^60), and its floor fits a 64-bit integer.
constexpr Ext kDirectLimit = 1e16L;

// "00" to "99".
constexpr std::array<char, 200> twoDigitTable() {
  std::array<char, 200> table{};
  for (std::size_t i = 0; i < 100; ++i) {
    table[2 * i] = static_cast<char>('0' + i / 10);
    table[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return table;
}
constexpr std::array<char, 200> kTwoDigits = twoDigitTable();

// Writes the two digits of n (below 100) in front of p.
char* putTwoDigits(char* p, std::uint64_t n) {
  p -= 2;
  std::copy_n(kTwoDigits.data() + 2 * n, 2, p);
  return p;
}

// Writes [-]digits, with a point and two decimals when there are cents, of |x| x scale rounded
// half up at p and returns its end; nothing from 10^16 up.
template <std::uint64_t scale>
char* putDirect(char* out, Single value) {
  const Ext x = value;
  const Ext size = std::fabs(x);
  if (!(size < kDirectLimit)) return nullptr;
  auto units = static_cast<std::uint64_t>(static_cast<std::int64_t>(size * scale + 0.5L));
  // The digits end in the middle of the buffer, so that the 24 characters from their start, which
  // are copied at once, lie in it.
  std::array<char, 48> text{};
  char* const end = text.data() + 24;
  char* p = end;
  if constexpr (scale == 100) {
    p = putTwoDigits(p, units % 100);
    *--p = '.';
    units /= 100;
  }
  for (; units >= 1'000'000'000; units /= 100) p = putTwoDigits(p, units % 100);
  // The rest in 32-bit arithmetic, which is cheaper.
  auto rest = static_cast<std::uint32_t>(units);
  for (; rest >= 100; rest /= 100) p = putTwoDigits(p, rest % 100);
  if (rest >= 10) {
    p = putTwoDigits(p, rest);
  } else {
    *--p = static_cast<char>('0' + rest);
  }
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

class FigurePass final : public PaymentVisitor {
 public:
  FigurePass(const LoanSummary& summary, FigureSink& sink) : summary_(summary), sink_(sink) {}

  void payment(const ScheduleState& state) override {
    const auto month = static_cast<std::size_t>(state.monthIndex.value());
    sink_.row({state.paymentNumber, monthNames().at(month), state.year, summary_.payment,
               state.interest, state.principal, std::fabs(Ext(state.balance)), state.remainingDue,
               state.interestToDate});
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

char* putRowFigure(char* p, const RowValues& row, const RowColumn& column) {
  switch (column.kind) {
    case RowColumn::Kind::whole:
      return putWhole(p, row.*column.value);
    case RowColumn::Kind::month:
      return std::copy(row.month.begin(), row.month.end(), p);
    case RowColumn::Kind::money:
      return putMoney(p, row.*column.value);
  }
  return p;
}

std::string moneyFigure(Single value) { return figureText(value, putMoney); }

std::string wholeFigure(Single value) { return figureText(value, putWhole); }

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
