// The schedule report: the summary block, the column heads, one row per payment, the year blocks
// and the closing lines, written to the output channel one output step at a time.
#pragma once

#include <functional>

#include "loantab/program.hpp"

namespace loantab {

/// One output step: the items that body writes to the channel. When the printer fails inside it
/// and the user resumes, the whole step is written again from its first item.
void outputStep(Program& program, const std::function<void(console::OutputChannel&)>& body);

void writeSummaryBlock(Program& program);
/// Starts a page (page counters) and writes the three heads lines.
void writeColumnHeads(Program& program);
void writeScheduleRow(Program& program);
/// The year that has just ended, after a December payment; closes the year.
void writeYearBlock(Program& program);
/// The partial year, when no year ended at the last payment, and the total interest.
void writeClosingLines(Program& program);

}  // namespace loantab
