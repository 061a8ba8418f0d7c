// Running a program on the real terminal (ncursesw) with the printer named by the LPT1 setting.
#pragma once

#include <functional>

#include "console/console.hpp"

namespace console {

/// Sets up the terminal, runs the entry through runProgram and restores the terminal on every way
/// out. Returns the exit status; 2, with a one-line message on stderr, when standard input and
/// output are not a terminal.
int runOnTerminal(const char* programName, const std::function<void(Console&)>& entry);

}  // namespace console
