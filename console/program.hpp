// Running a program on a console: its orderly end, the fatal error stop and the break.
#pragma once

#include <functional>

#include "console/console.hpp"
#include "console/exit_status.hpp"

namespace console {

/// Runs a program's entry on the console and returns its exit status: 0 for endProgram or the end
/// of the entry, kFatalStatus after the fatal error stop, kBreakStatus after a break. Errors that
/// reach this level go to the installed handler first (it cannot resume here), then to the fatal
/// error stop ("Hit any key to return to system").
int runProgram(Console& console, const std::function<void(Console&)>& entry);

}  // namespace console
