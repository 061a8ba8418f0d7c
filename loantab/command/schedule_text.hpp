// One schedule written for other programs: the printer's bytes, CSV rows, or one JSON object.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "loantab/ledger.hpp"
#include "loantab/loan_terms.hpp"

namespace loantab {

/// Exactly the bytes the printer receives for the schedule of complete terms: all pages in code
/// page 437 with CR LF line ends, without the prompts and waits around them.
std::string printedBytes(LoanTerms terms, const LedgerMaker& makeLedger = legacyLedger);

/// The same bytes cut into the sheets the printer is given, one after the other: each sheet but
/// the last ends where the printout asks for a new sheet.
std::vector<std::string> printedSheets(LoanTerms terms,
                                       const LedgerMaker& makeLedger = legacyLedger);

/// Printer bytes as UTF-8 text with LF line ends.
std::string printedUtf8(const std::string& bytes);

/// The CSV header line, with "line," in front when the rows carry a batch line number, and the
/// "extra" column for a schedule with extra payments.
std::string csvHeader(bool withLine, bool withExtras = false);

/// The schedule's rows as CSV lines, each after "LINE," when line is given.
std::string csvRows(const LoanTerms& terms, std::optional<std::size_t> line = {},
                    const LedgerMaker& makeLedger = legacyLedger);
void appendCsvRows(std::string& out, const LoanTerms& terms, std::optional<std::size_t> line,
                   const LedgerMaker& makeLedger = legacyLedger);

/// The schedule as one JSON object on one line ("summary", "rows", "years"), with "line" first
/// when line is given.
std::string jsonSchedule(const LoanTerms& terms, std::optional<std::size_t> line = {},
                         const LedgerMaker& makeLedger = legacyLedger);
void appendJsonSchedule(std::string& out, const LoanTerms& terms, std::optional<std::size_t> line,
                        const LedgerMaker& makeLedger = legacyLedger);

}  // namespace loantab
