// A schedule of complete loan terms on the device the menu chose: viewed on the screen or printed.
#pragma once

#include <functional>

#include "console/channel.hpp"
#include "console/console.hpp"
#include "loantab/loan_terms.hpp"
#include "loantab/report.hpp"

namespace loantab {

/// Runs the report with the device of terms.device; it ends by going back to the menu (or by
/// ending the program).
void runSchedule(console::Console& console, StepWriter& steps, LoanTerms& terms);

/// The schedule as the menu hands it over: the channel opened on the device of terms.device as an
/// output step, so that a printer that cannot be opened reaches the fault handler and a retry
/// opens it again; the window cleared; the terms completed by enterTerms (the entry screens);
/// then runSchedule with the report's output steps going through steps.
void startSchedule(console::Console& console, console::OutputChannel& channel, LoanTerms& terms,
                   StepWriter& steps,
                   const std::function<void(console::Console&, LoanTerms&)>& enterTerms);

}  // namespace loantab
