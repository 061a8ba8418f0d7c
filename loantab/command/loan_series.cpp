// The series as a FigureSink: the rows' figures as the CSV has them, summed by year.
#include "loantab/command/loan_series.hpp"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace loantab {

namespace {

// A row's figure of the named column, as the CSV writes it.
std::string figure(const RowValues& row, std::string_view name) {
  // name must be one of the names in kRowColumns, since the iterator found is dereferenced
  // directly.
  const auto column = std::find_if(kRowColumns.begin(), kRowColumns.end(),
                                   [&](const RowColumn& c) { return c.name == name; });
  char text[kMostFigureChars];
  // putRowFigure returns the end of what it wrote, and the string is built from that range without
  // a terminating NUL.
  return std::string(text, putRowFigure(text, row, *column));
}

// Collects into a series owned by the caller, which must outlive the sink. Amounts are read back
// from the rounded texts, so the yearly sums agree with the rows as written.
class SeriesSink final : public FigureSink {
 public:
  explicit SeriesSink(LoanSeries& series) : series_(series) {}
  void summary(const SummaryFigures& figures) override { series_.summary = figures; }
  void row(const RowValues& row) override {
    const std::string year = figure(row, "year");
    // No balance stored yet means this is the first row, which sets the loan's start.
    if (series_.balances.empty()) {
      series_.firstPayment = std::string(row.month) + " " + year;
      const auto& names = monthNames();
      series_.firstMonth =
          static_cast<int>(std::find(names.begin(), names.end(), row.month) - names.begin()) + 1;
    }
    series_.balances.push_back(centsOf(figure(row, "balance")));
    const int number = std::atoi(year.c_str());
    // Rows come in order of time, so comparing with the last year is enough to find where a new
    // one starts.
    if (series_.years.empty() || series_.years.back().year != number)
      series_.years.push_back({number});
    series_.years.back().interest += centsOf(figure(row, "interest"));
    series_.years.back().principal += centsOf(figure(row, "principal"));
  }
  void year(const YearFigures&) override {}

 private:
  LoanSeries& series_;
};

}  // namespace

// Skips the point and joins the digits: "1066.19" gives 106619. The figure must therefore have
// exactly two decimals; "12" would count as 12 cents.
std::int64_t centsOf(const std::string& figure) {
  const bool negative = figure.starts_with('-');
  std::int64_t cents = 0;
  for (const char c : figure) {
    if (c >= '0' && c <= '9') cents = cents * 10 + (c - '0');
  }
  return negative ? -cents : cents;
}

LoanSeries loanSeries(const LoanTerms& terms, const LedgerMaker& makeLedger) {
  LoanSeries series;
  SeriesSink sink(series);
  computeFigures(terms, sink, makeLedger);
  return series;
}

}  // namespace loantab
