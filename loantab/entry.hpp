// The loan terms entry: the first screen (amount, rate, months) and the second screen with the
// echo of the terms and the date of the first payment.
#pragma once

#include "console/console.hpp"
#include "loantab/loan_terms.hpp"

namespace loantab {

/// Asks for the terms until every reply is taken, then clears the window. A "Q" reply on the
/// first screen ends the program.
void enterLoanTerms(console::Console& console, LoanTerms& terms);

}  // namespace loantab
