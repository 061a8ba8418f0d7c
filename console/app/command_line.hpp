// The command line every program shares: --help, --version, and a clear refusal of anything
// else, all answered without a terminal. With no argument the program runs as usual.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace console {

/// What a program says about itself on its command line.
struct ProgramText {
  std::string_view name;   ///< the command's name, e.g. "loantab"
  std::string_view about;  ///< what it does, one or more lines ending in a line end
};

/// The answer to a command line: either run the program, or write out and err and end with status.
struct CommandLineAnswer {
  bool runProgram = false;
  int status = 0;
  std::string out;
  std::string err;
};

inline constexpr int kUsageStatus = 2;
/// The status when the help or version could not be written (stdout closed or full).
inline constexpr int kWriteFailedStatus = 1;

/// Decides what the arguments (argv without the program's own name) ask for. Pure.
CommandLineAnswer answerCommandLine(const ProgramText& program,
                                    std::span<const char* const> arguments);

/// Answers the command line on stdout and stderr, or returns runInteractive() when there are no
/// arguments. The status to return from main.
int runCommandLine(const ProgramText& program, int argc, const char* const* argv,
                   const std::function<int()>& runInteractive);

}  // namespace console
