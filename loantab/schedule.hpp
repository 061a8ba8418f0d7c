// A schedule of complete loan terms on the device the menu chose: viewed on the screen or printed.
#pragma once

#include "console/console.hpp"
#include "loantab/loan_terms.hpp"
#include "loantab/report.hpp"

namespace loantab {

/// Runs the report with the device of terms.device; it ends by going back to the menu (or by
/// ending the program).
void runSchedule(console::Console& console, StepWriter& steps, LoanTerms& terms);

}  // namespace loantab
