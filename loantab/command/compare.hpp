// Two schedules of the same loan side by side, row by row, with their differences: the legacy
// cents against exact cents, or the plain schedule against one with extra payments.
#pragma once

#include <string>

#include "loantab/ledger.hpp"
#include "loantab/loan_terms.hpp"

namespace loantab {

/// One of the two schedules: its name in the output ("legacy", "exact", "plain", "what_if") and
/// the ledger it is figured with.
struct ComparedSide {
  std::string name;
  LedgerMaker ledger;
};

/// Both sides' columns and their differences (the second less the first), a line per payment of
/// either; a side that has ended leaves its columns and the differences empty.
std::string compareCsv(const LoanTerms& terms, const ComparedSide& first,
                       const ComparedSide& second);

/// One JSON object: each side as a schedule object under its name, and "differences".
std::string compareJson(const LoanTerms& terms, const ComparedSide& first,
                        const ComparedSide& second);

/// The differences as lines of text: the final payment, the residue, the total interest and the
/// months of each side, the first row that differs by a cent and the largest difference.
std::string compareText(const LoanTerms& terms, const ComparedSide& first,
                        const ComparedSide& second);

}  // namespace loantab
