// The numbered errors of the console library and the exceptions that carry them, and the
// exceptions that end a program: its orderly end, the break and the fatal error.
#pragma once

#include <exception>
#include <string>

namespace console {

enum class ErrorCode : int {
  illegalFunctionCall = 5,
  overflow = 6,
  divisionByZero = 11,
  typeMismatch = 13,
  noResume = 19,
  deviceTimeout = 24,
  deviceFault = 25,
  outOfPaper = 27,
  badFileNameOrNumber = 52,
  fileAlreadyOpen = 55,
  deviceIoError = 57,
  deviceUnavailable = 68,
};

/// The message text the fatal error stop shows for a code.
const char* errorMessage(ErrorCode code);

/// An error raised by the console, the output channel or the arithmetic.
class ConsoleError : public std::exception {
 public:
  explicit ConsoleError(ErrorCode code) : code_(code) {}
  ErrorCode code() const { return code_; }
  const char* what() const noexcept override { return errorMessage(code_); }

 private:
  ErrorCode code_;
};

/// Raises an error: throws ConsoleError.
[[noreturn]] void raise(ErrorCode code);

/// Thrown by endProgram; carries the exit status.
struct ProgramEnd {
  int status = 0;
};
/// Thrown when Ctrl+C stops the program (line entry, checkBreak).
struct BreakStop {};
/// An error that no handler may see any more (raised while handling, or a handler that gave up).
struct FatalError {
  ErrorCode code;
};

/// What the program's error handler decided.
enum class HandlerResult {
  resume,  // perform the failed output step again from its first item
  giveUp,  // neither resumed nor ended the program: the library answers with 19
};

}  // namespace console
