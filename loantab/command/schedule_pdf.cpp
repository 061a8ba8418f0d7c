// The printed sheets, the loan's names and its chart for the PDF writer.
#include "loantab/command/schedule_pdf.hpp"

#include "loantab/command/loan_chart.hpp"
#include "loantab/command/loan_series.hpp"
#include "loantab/command/schedule_text.hpp"

namespace loantab {

// Takes its figures from a full loanSeries pass over makeLedger, so the title and subject agree
// with that ledger's summary. Amount and payment pass through cents into dollar labels; the rate
// and months go in as they stand.
console::PdfInfo scheduleInfo(const LoanTerms& terms, const LedgerMaker& makeLedger) {
  const LoanSeries series = loanSeries(terms, makeLedger);
  const SummaryFigures& s = series.summary;
  const std::string amount = dollarLabel(centsOf(s.amount));
  return {"Loan schedule: " + amount + " at " + s.annualRate + "% for " + s.months + " months",
          "Amortization schedule of a loan of " + amount + " at " + s.annualRate + "% a year, " +
              s.months + " monthly payments of " + dollarLabel(centsOf(s.payment)) + " from " +
              series.firstPayment,
          "loantab"};
}

// Sheets, title and chart each run makeLedger anew, so it must give the same figures on every call
// or they would disagree.
bool writeSchedulePdf(const LoanTerms& terms, const console::Paper& paper, bool chart,
                      const console::PdfWrite& write, const LedgerMaker& makeLedger) {
  // Stays empty when no chart is wanted.
  std::function<void(console::PdfPages&)> chartPage;
  if (chart) {
    // Holds references to the caller's terms and ledger, so it must not be called after this
    // function returns.
    chartPage = [&terms, &makeLedger](console::PdfPages& pages) {
      const LoanSeries series = loanSeries(terms, makeLedger);
      pages.drawing([&](cairo_t* cairo, const console::PageBox& box) {
        drawLoanChart(cairo, box, series, pages);
      });
    };
  }
  return console::writeSheetsPdf(printedSheets(terms, makeLedger), paper,
                                 scheduleInfo(terms, makeLedger), write, chartPage);
}

}  // namespace loantab
