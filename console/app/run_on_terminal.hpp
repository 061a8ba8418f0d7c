// Where a program meets the real machine: the terminal host, the printer named by LPT1, the
// console and the program's entry, put together in this one place.
#pragma once

#include <functional>

#include "console/console.hpp"

namespace console {

/// Sets up the terminal, runs the entry through runProgram and restores the terminal on every way
/// out. Returns the exit status; 2, with a one-line message on stderr, when standard input and
/// output are not a terminal. A stop signal (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGALRM
/// and every other signal that would end the program) ends it in order with the status 128 + the
/// signal's number. SIGPIPE is ignored.
int runOnTerminal(const char* programName, const std::function<void(Console&)>& entry);

}  // namespace console
