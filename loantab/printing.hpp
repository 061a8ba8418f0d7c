// The printer's part of the schedule: the ready prompt, the progress line, the pages with their
// footers and new-sheet prompt, and the completion. Prompts and progress are screen lines.
#pragma once

#include "loantab/program.hpp"

namespace loantab {

/// Both devices: the printer-ready prompt (printer only), then a line end and a cleared window.
void scheduleStartUp(Program& program);
/// Before each row: "printing month number" and the payment number, alone in the window.
void progressLine(Program& program);
/// Brings the 78-column rule line of the heads to the printer's line width.
void twoBlankFiller(Program& program);
/// After the last payment's closing lines: an empty line and " PAGE " with the page number.
void closingPageFooter(Program& program);
/// After each payment: the page footer and the new-sheet prompt when the page is full, or the
/// completion at the last payment.
void pagingStep(Program& program);
/// "printing Complete" for five seconds, then back to the menu.
[[noreturn]] void completion(Program& program);
/// Takes one waiting key, if any, and drops it: keys never stop the printing.
void discardKey(Program& program);

}  // namespace loantab
