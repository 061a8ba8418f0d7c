// The loan drawn on a page: the balance month by month, and each calendar year's interest and
// principal as bars, under a title with the loan's terms.
#pragma once

#include <cairo.h>

#include <string>

#include "console/pdf/pdf_pages.hpp"
#include "loantab/command/loan_series.hpp"

namespace loantab {

/// Whole dollars with thousands separators, two decimals when cents is not whole dollars:
/// "$12,000", "$0.50".
std::string dollarLabel(std::int64_t cents);

/// Draws the chart into box with the document's font.
void drawLoanChart(cairo_t* cairo, const console::PageBox& box, const LoanSeries& series,
                   const console::PdfPages& pages);

}  // namespace loantab
