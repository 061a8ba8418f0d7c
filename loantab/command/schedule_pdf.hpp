// The schedule as a PDF: a page per printed sheet, and the chart of the loan as a last page if
// wanted.
#pragma once

#include "console/pdf/paper.hpp"
#include "console/pdf/pdf_pages.hpp"
#include "loantab/ledger.hpp"
#include "loantab/loan_terms.hpp"

namespace loantab {

/// The document's title and subject, naming the loan of complete terms.
console::PdfInfo scheduleInfo(const LoanTerms& terms, const LedgerMaker& makeLedger = legacyLedger);

/// Writes the schedule of complete terms; false when a write failed. Raises
/// console::PdfFontMissing.
bool writeSchedulePdf(const LoanTerms& terms, const console::Paper& paper, bool chart,
                      const console::PdfWrite& write, const LedgerMaker& makeLedger = legacyLedger);

}  // namespace loantab
