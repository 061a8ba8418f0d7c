// The command line every program shares: --help, --version, the argument forms a program declares
// (operands and options), and a clear refusal of anything else, all answered without a terminal.
// With no argument the program runs on the terminal as usual.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/exit_status.hpp"

namespace console {

/// An option of the form --NAME VALUE (or --NAME=VALUE), or --NAME alone when it takes no value.
struct OptionSpec {
  std::string_view name;    ///< without the dashes: "format"
  std::string_view value;   ///< as the usage shows it: "print|csv|json", "N", "FILE|-"; "": none
  bool choice = false;      ///< the value must be one of the |-separated words of `value`
  std::string_view help;    ///< one line
  bool repeatable = false;  ///< may be given more than once; every value is kept, in order
};

/// A choice option that takes fewer of its values with one form: "format", "csv|json".
struct NarrowedChoice {
  std::string_view option;
  std::string_view values;
};

/// One way of calling the program with arguments.
struct FormSpec {
  std::string_view key;  ///< the option that selects this form; "" for the plain one
  std::vector<std::string_view> operands;     ///< the operands' names, in order: "AMOUNT", ...
  std::vector<std::string_view> options;      ///< the options that go with it (the key included)
  std::vector<NarrowedChoice> narrowed = {};  ///< as its usage shows them
};

/// What a program says about itself on its command line.
struct ProgramText {
  std::string_view name;   ///< the command's name, e.g. "loantab"
  std::string_view about;  ///< what it does, one or more lines ending in a line end
  std::vector<OptionSpec> options = {};
  std::vector<FormSpec> forms = {};  ///< none: the program takes no argument but --help, --version
  std::string_view formsHelp = {};   ///< what the forms do, lines ending in a line end
};

/// The arguments of one form, checked against its declaration.
struct Arguments {
  const FormSpec* form = nullptr;
  std::vector<std::string> operands;
  std::map<std::string, std::string, std::less<>> options;  ///< "" for one without a value

  /// The value of --name, if it was given (the first one, for a repeatable option).
  std::optional<std::string> option(std::string_view name) const;
  /// Every value of a repeatable option, in the order given.
  std::vector<std::string> values(std::string_view name) const;

  std::vector<std::pair<std::string, std::string>> repeated;  ///< name and value, in order
};

/// The answer to a command line: run the program on the terminal, run it with arguments, or write
/// out and err and end with status.
struct CommandLineAnswer {
  bool runProgram = false;
  std::optional<Arguments> arguments;
  int status = 0;
  std::string out;
  std::string err;
};

/// Decides what the arguments (argv without the program's own name) ask for. Pure.
CommandLineAnswer answerCommandLine(const ProgramText& program,
                                    std::span<const char* const> arguments);

/// A usage error of the program: "name: message" and the hint to --help, with status 2.
CommandLineAnswer usageError(const ProgramText& program, std::string_view message);

/// An argument as an error message shows it: in quotes, control characters as \xNN, so that it
/// cannot move the cursor or change the terminal's state.
std::string quotedArgument(std::string_view argument);

/// Where standard output goes: it decides the defaults of some output forms.
enum class OutputKind { terminal, pipe, file, device };

/// The streams of a run with arguments.
struct CommandIo {
  std::ostream& out;
  std::ostream& err;
  OutputKind outKind = OutputKind::pipe;
  bool errIsTerminal = false;
};

/// A program run with arguments; returns the exit status.
using CommandRunner = std::function<int(const Arguments&, CommandIo&)>;

/// Answers the command line on stdout and stderr: runInteractive() when there are no arguments,
/// runArguments when they fit a form. The status to return from main; an output that could not be
/// written gives kWriteFailedStatus.
int runCommandLine(const ProgramText& program, int argc, const char* const* argv,
                   const std::function<int()>& runInteractive,
                   const CommandRunner& runArguments = {});

}  // namespace console
