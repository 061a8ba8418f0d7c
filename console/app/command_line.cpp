// The shared command line: the help, the version and the usage error.
#include "console/app/command_line.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace console {

namespace {

// Sorts a command line into three cases: start the program, print a requested text, or refuse an
// argument. answerCommandLine only decides and fills a CommandLineAnswer; runCommandLine then does
// the writing and yields the exit status. Requested texts go to standard output and refusals to
// standard error.
constexpr std::string_view kPackage = LW_PACKAGE_NAME;
constexpr std::string_view kVersion = LW_VERSION;

std::string helpText(const ProgramText& program) {
  const std::string name(program.name);
  return "Usage: " + name + "\n" +
         "       " + name + " --help | --version\n" +
         std::string(program.about) +
         "\n"
         "  --help     show this help and exit\n"
         "  --version  show the version and exit\n"
         "\n"
         "With no argument " + name + " starts on the terminal.\n"
         "See " + name + "(1).\n";
}

// An argument echoed in an error message, in quotes, with control characters shown as \xNN so
// that it cannot move the cursor or change the terminal's state.
std::string quoted(std::string_view argument) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = "'";
  for (const char c : argument) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters;
    // as unsigned they are copied unchanged, which keeps UTF-8 text whole.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      text += "\\x";
      // The high four bits come first: byte 0x1b becomes \x1b.
      text += kHex[byte >> 4];
      text += kHex[byte & 0xf];
    } else {
      text += c;
    }
  }
  return text + "'";
}

CommandLineAnswer usageError(const ProgramText& program, std::string_view argument) {
  const std::string name(program.name);
  // A lone "-" or an empty argument counts as unexpected, not as an option; the size test also
  // keeps front() off empty text.
  const bool option = argument.size() > 1 && argument.front() == '-';
  CommandLineAnswer answer;
  answer.status = kUsageStatus;
  answer.err = name + ": " + (option ? "unknown option " : "unexpected argument ") +
               quoted(argument) + "\n" + "Try '" + name + " --help' for more information.\n";
  return answer;
}

// Writes all of text to the stream and flushes it; false when that failed.
bool writeAll(std::FILE* stream, const std::string& text) {
  // The flush runs even after a short write, and its result counts because buffered output may
  // fail only there.
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  return std::fflush(stream) == 0 && written;
}

}  // namespace

CommandLineAnswer answerCommandLine(const ProgramText& program,
                                    std::span<const char* const> arguments) {
  CommandLineAnswer answer;
  if (arguments.empty()) {
    answer.runProgram = true;
    return answer;
  }
  const std::string_view first = arguments[0];
  if (first != "--help" && first != "--version") return usageError(program, first);
  // Neither option takes a companion: "--help x" is refused, naming x.
  if (arguments.size() > 1) return usageError(program, arguments[1]);
  if (first == "--help") {
    answer.out = helpText(program);
  } else {
    answer.out = std::string(program.name) + " (" + std::string(kPackage) + ") " +
                 std::string(kVersion) + "\n";
  }
  return answer;
}

int runCommandLine(const ProgramText& program, int argc, const char* const* argv,
                   const std::function<int()>& runInteractive) {
  // An argc of 0 has no program name to skip, so the span then starts at argv itself and is empty.
  const std::span<const char* const> arguments(argv + (argc > 0 ? 1 : 0),
                                               argc > 1 ? static_cast<std::size_t>(argc - 1) : 0);
  const CommandLineAnswer answer = answerCommandLine(program, arguments);
  if (answer.runProgram) return runInteractive();
  if (!answer.out.empty() && !writeAll(stdout, answer.out)) {
    // Saved before the message is built, since later library calls may change errno.
    const int error = errno;
    const std::string failure =
        std::string(program.name) + ": cannot write to standard output: " + std::strerror(error) + "\n";
    writeAll(stderr, failure);
    return kWriteFailedStatus;
  }
  // For help and version err is empty, so nothing appears here.
  writeAll(stderr, answer.err);
  return answer.status;
}

}  // namespace console
