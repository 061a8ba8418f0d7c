// LOANTAB with arguments: one schedule, or a batch of loans, written to standard output without a
// terminal.
#pragma once

#include "console/command_line/command_line.hpp"

namespace loantab {

/// LOANTAB's command line: its help text, options and the two argument forms.
const console::ProgramText& commandLine();

/// Runs the arguments of one of the forms; the exit status.
int runCommand(const console::Arguments& arguments, console::CommandIo& io);

}  // namespace loantab
