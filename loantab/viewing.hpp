// The schedule on the screen: the hooks the report sequence calls when the device is the screen.
#pragma once

#include "loantab/program.hpp"

namespace loantab {

/// Before the summary block: window rows 1-7, bright white on red, whole screen cleared.
void summaryWindow(Program& program);
/// After the key hint line: window rows 7-24.
void afterKeyHint(Program& program);
/// Inside the column heads, before them: rows 7-25 cleared in blue.
void headsWindow(Program& program);
/// Inside the column heads, after them: the body window, rows 10-24.
void bodyWindow(Program& program);
/// Before each row: waits for a row key; "Q" goes back to the menu.
void rowKeyWait(Program& program);
/// After each row: one poll without waiting; Enter goes back to the menu, other keys are lost.
void typeAheadPoll(Program& program);
/// After the pass: the end prompt. True for a second viewing; otherwise back to the menu.
bool endPrompt(Program& program);

}  // namespace loantab
