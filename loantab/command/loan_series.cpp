// The series as a FigureSink: the rows' figures as the CSV has them, summed by year.
#include "loantab/command/loan_series.hpp"

#include <algorithm>
#include <cstdlib>

namespace loantab {

namespace {

class SeriesSink final : public FigureSink {
 public:
  explicit SeriesSink(LoanSeries& series) : series_(series) {}
  void summary(const SummaryFigures& figures) override { series_.summary = figures; }
  void row(const RowFigures& row) override {
    if (series_.balances.empty()) {
      series_.firstPayment = row.month + " " + row.year;
      const auto& names = monthNames();
      series_.firstMonth =
          static_cast<int>(std::find(names.begin(), names.end(), row.month) - names.begin()) + 1;
    }
    series_.balances.push_back(centsOf(row.balance));
    const int year = std::atoi(row.year.c_str());
    if (series_.years.empty() || series_.years.back().year != year) series_.years.push_back({year});
    series_.years.back().interest += centsOf(row.interest);
    series_.years.back().principal += centsOf(row.principal);
  }
  void year(const YearFigures&) override {}

 private:
  LoanSeries& series_;
};

}  // namespace

std::int64_t centsOf(const std::string& figure) {
  const bool negative = figure.starts_with('-');
  std::int64_t cents = 0;
  for (const char c : figure) {
    if (c >= '0' && c <= '9') cents = cents * 10 + (c - '0');
  }
  return negative ? -cents : cents;
}

LoanSeries loanSeries(const LoanTerms& terms) {
  LoanSeries series;
  SeriesSink sink(series);
  computeFigures(terms, sink);
  return series;
}

}  // namespace loantab
