// The numbered errors and their message texts.
#include "console/errors.hpp"

namespace console {

const char* errorMessage(ErrorCode code) {
  switch (code) {
    case ErrorCode::illegalFunctionCall:
      return "Illegal function call";
    case ErrorCode::overflow:
      return "Overflow";
    case ErrorCode::divisionByZero:
      return "Division by zero";
    case ErrorCode::typeMismatch:
      return "Type mismatch";
    case ErrorCode::noResume:
      return "No RESUME";
    case ErrorCode::deviceTimeout:
      return "Device timeout";
    case ErrorCode::deviceFault:
      return "Device fault";
    case ErrorCode::outOfPaper:
      return "Out of paper";
    case ErrorCode::badFileNameOrNumber:
      return "Bad file name or number";
    case ErrorCode::fileAlreadyOpen:
      return "File already open";
    case ErrorCode::deviceIoError:
      return "Device I/O error";
    case ErrorCode::deviceUnavailable:
      return "Device unavailable";
  }
  // A code outside the table can only come from a cast; name it plainly.
  return "Unprintable error";
}

void raise(ErrorCode code) { throw ConsoleError(code); }

}  // namespace console
