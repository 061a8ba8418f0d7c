// QUIKPMT with arguments: the results its screen shows, written to standard output.
#pragma once

#include "console/command_line/command_line.hpp"

namespace quikpmt {

/// QUIKPMT's command line: its help text, --format and the operands.
const console::ProgramText& commandLine();

/// Computes the operands' results; the exit status.
int runCommand(const console::Arguments& arguments, console::CommandIo& io);

}  // namespace quikpmt
