// The shared command line: the help, the version, the argument forms and the usage errors.
#include "console/command_line/command_line.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "console/command_line/data_text.hpp"

namespace console {

namespace {

constexpr std::string_view kPackage = LW_PACKAGE_NAME;
constexpr std::string_view kVersion = LW_VERSION;

const OptionSpec* findOption(const ProgramText& program, std::string_view name) {
  for (const OptionSpec& option : program.options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

std::string optionUsage(const OptionSpec& option, std::string_view value = {}) {
  const std::string dashed = "--" + std::string(option.name);
  if (value.empty()) value = option.value;
  return value.empty() ? dashed : dashed + " " + std::string(value);
}

// The choices the form narrows the option to, or nothing.
std::string_view narrowedValues(const FormSpec& form, std::string_view option) {
  for (const NarrowedChoice& narrowed : form.narrowed) {
    if (narrowed.option == option) return narrowed.values;
  }
  return {};
}

// One usage line of a form: its key option first, the others in brackets, then the operands.
std::string formUsage(const ProgramText& program, const FormSpec& form) {
  std::string line(program.name);
  if (const OptionSpec* key = findOption(program, form.key)) line += " " + optionUsage(*key);
  for (const std::string_view name : form.options) {
    if (name == form.key) continue;
    if (const OptionSpec* option = findOption(program, name))
      line += " [" + optionUsage(*option, narrowedValues(form, name)) + "]";
  }
  for (const std::string_view operand : form.operands) line += " " + std::string(operand);
  return line;
}

std::string helpText(const ProgramText& program) {
  const std::string name(program.name);
  std::string text = "Usage: " + name + "\n";
  for (const FormSpec& form : program.forms) text += "       " + formUsage(program, form) + "\n";
  text += "       " + name + " --help | --version\n" + std::string(program.about);
  if (!program.formsHelp.empty()) text += "\n" + std::string(program.formsHelp);
  std::vector<std::pair<std::string, std::string>> rows;
  for (const OptionSpec& option : program.options)
    rows.emplace_back(optionUsage(option), option.help);
  rows.emplace_back("--help", "show this help and exit");
  rows.emplace_back("--version", "show the version and exit");
  std::size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.first.size());
  text += "\n";
  for (const auto& [usage, help] : rows) {
    text += "  " + usage + std::string(width + 2 - usage.size(), ' ') + help + "\n";
  }
  return text + "\nWith no argument " + name + " starts on the terminal.\nSee " + name + "(1).\n";
}

CommandLineAnswer unknownOption(const ProgramText& program, std::string_view argument) {
  return usageError(program, "unknown option " + quotedArgument(argument));
}

// An operand too many.
CommandLineAnswer unexpected(const ProgramText& program, std::string_view argument) {
  return usageError(program, "unexpected argument " + quotedArgument(argument));
}

// "-5" and "-.5" are negative figures, not options.
bool looksLikeOption(std::string_view argument) {
  if (argument.size() < 2 || argument.front() != '-') return false;
  const char second = argument[1];
  return !(std::isdigit(static_cast<unsigned char>(second)) || second == '.');
}

// "print, csv or json" from "print|csv|json".
std::string choiceList(std::string_view value) {
  std::vector<std::string_view> words;
  for (std::size_t bar; (bar = value.find('|')) != std::string_view::npos;
       value.remove_prefix(bar + 1)) {
    words.push_back(value.substr(0, bar));
  }
  words.push_back(value);
  std::string list;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) list += i + 1 == words.size() ? " or " : ", ";
    list += words[i];
  }
  return list;
}

bool isChoice(std::string_view value, std::string_view choices) {
  for (std::size_t bar; (bar = choices.find('|')) != std::string_view::npos;
       choices.remove_prefix(bar + 1)) {
    if (choices.substr(0, bar) == value) return true;
  }
  return choices == value;
}

bool formTakes(const FormSpec& form, std::string_view option) {
  return std::find(form.options.begin(), form.options.end(), option) != form.options.end();
}

CommandLineAnswer helpOrVersion(const ProgramText& program, std::string_view argument) {
  CommandLineAnswer answer;
  if (argument == "--help") {
    answer.out = helpText(program);
  } else {
    answer.out = std::string(program.name) + " (" + std::string(kPackage) + ") " +
                 std::string(kVersion) + "\n";
  }
  return answer;
}

// The options and operands, in order. --help and --version answer where they stand, so the first
// of them wins; so does a fault found before them.
std::optional<CommandLineAnswer> scanArguments(const ProgramText& program,
                                               std::span<const char* const> arguments,
                                               Arguments& parsed) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (optionsEnded || !looksLikeOption(argument)) {
      parsed.operands.emplace_back(argument);
      continue;
    }
    if (argument == "--help" || argument == "--version") return helpOrVersion(program, argument);
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    if (name == "--help" || name == "--version") {
      return usageError(program, "option " + std::string(name) + " takes no value");
    }
    const OptionSpec* option =
        name.starts_with("--") ? findOption(program, name.substr(2)) : nullptr;
    if (!option) return unknownOption(program, argument);
    const std::string dashed(name);
    std::string value;
    if (option->value.empty()) {
      if (equals != std::string_view::npos)
        return usageError(program, "option " + dashed + " takes no value");
    } else if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      return usageError(program,
                        "option " + dashed + " needs a value: " + std::string(option->value));
    }
    if (option->choice && !isChoice(value, option->value)) {
      return usageError(program, "option " + dashed + " takes " + choiceList(option->value) +
                                     ", not " + quotedArgument(value));
    }
    if (option->repeatable) parsed.repeated.emplace_back(option->name, value);
    if (!parsed.options.emplace(option->name, value).second && !option->repeatable) {
      return usageError(program, "option " + dashed + " is given twice");
    }
  }
  return std::nullopt;
}

// The form that the scanned arguments fit; a usage error names the first fault.
CommandLineAnswer fitForm(const ProgramText& program, Arguments parsed) {
  // The form of the first key option given, else the plain form.
  const FormSpec* plain = nullptr;
  for (const FormSpec& form : program.forms) {
    if (form.key.empty()) {
      plain = plain ? plain : &form;
    } else if (!parsed.form && parsed.options.contains(form.key)) {
      parsed.form = &form;
    }
  }
  if (!parsed.form) parsed.form = plain;
  if (!parsed.form)
    return usageError(program, "missing --" + std::string(program.forms.front().key));
  const FormSpec& form = *parsed.form;
  for (const auto& [name, value] : parsed.options) {
    if (formTakes(form, name)) continue;
    if (!form.key.empty()) {
      return usageError(program,
                        "option --" + name + " does not go with --" + std::string(form.key));
    }
    for (const FormSpec& other : program.forms) {
      if (formTakes(other, name)) {
        return usageError(program,
                          "option --" + name + " goes only with --" + std::string(other.key));
      }
    }
  }
  for (const NarrowedChoice& narrowed : form.narrowed) {
    const std::optional<std::string> value = parsed.option(narrowed.option);
    if (value && !isChoice(*value, narrowed.values)) {
      const std::string with = form.key.empty() ? "" : " with --" + std::string(form.key);
      return usageError(program, "option --" + std::string(narrowed.option) + " takes " +
                                     choiceList(narrowed.values) + with);
    }
  }
  if (parsed.operands.size() < form.operands.size()) {
    return usageError(program, "missing " + std::string(form.operands[parsed.operands.size()]));
  }
  if (parsed.operands.size() > form.operands.size()) {
    return unexpected(program, parsed.operands[form.operands.size()]);
  }
  CommandLineAnswer answer;
  answer.arguments = std::move(parsed);
  return answer;
}

// Writes all of text to the stream and flushes it; false when that failed.
bool writeAll(std::FILE* stream, const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  return std::fflush(stream) == 0 && written;
}

OutputKind outputKind(int fd) {
  if (isatty(fd)) return OutputKind::terminal;
  struct stat status = {};
  if (fstat(fd, &status) != 0) return OutputKind::pipe;
  if (S_ISREG(status.st_mode)) return OutputKind::file;
  if (S_ISCHR(status.st_mode)) return OutputKind::device;
  return OutputKind::pipe;
}

int cannotWrite(const ProgramText& program, int error) {
  writeAll(stderr, std::string(program.name) +
                       ": cannot write to standard output: " + std::strerror(error) + "\n");
  return kWriteFailedStatus;
}

// Runs the program on its arguments over std::cout and std::cerr.
int runWithArguments(const ProgramText& program, const Arguments& arguments,
                     const CommandRunner& runArguments) {
  std::ios::sync_with_stdio(false);
  CommandIo io{std::cout, std::cerr, outputKind(STDOUT_FILENO), isatty(STDERR_FILENO) == 1};
  errno = 0;
  const int status = runArguments(arguments, io);
  std::cout.flush();
  if (!std::cout) return cannotWrite(program, errno != 0 ? errno : EIO);
  std::cerr.flush();
  return status;
}

}  // namespace

std::optional<std::string> Arguments::option(std::string_view name) const {
  const auto found = options.find(name);
  if (found == options.end()) return std::nullopt;
  return found->second;
}

std::vector<std::string> Arguments::values(std::string_view name) const {
  std::vector<std::string> found;
  for (const auto& [option, value] : repeated) {
    if (option == name) found.push_back(value);
  }
  return found;
}

std::string quotedArgument(std::string_view argument) {
  std::string text = "'";
  for (const char c : argument) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      text += "\\x" + hexByte(byte);
    } else {
      text += c;
    }
  }
  return text + "'";
}

CommandLineAnswer usageError(const ProgramText& program, std::string_view message) {
  const std::string name(program.name);
  CommandLineAnswer answer;
  answer.status = kUsageStatus;
  answer.err = name + ": " + std::string(message) + "\n" + "Try '" + name +
               " --help' for more information.\n";
  return answer;
}

CommandLineAnswer answerCommandLine(const ProgramText& program,
                                    std::span<const char* const> arguments) {
  if (arguments.empty()) {
    CommandLineAnswer answer;
    answer.runProgram = true;
    return answer;
  }
  Arguments parsed;
  if (std::optional<CommandLineAnswer> answer = scanArguments(program, arguments, parsed)) {
    return *answer;
  }
  // A program without forms takes nothing else: the first operand is named, or the "--".
  if (program.forms.empty()) {
    return parsed.operands.empty() ? unknownOption(program, arguments[0])
                                   : unexpected(program, parsed.operands[0]);
  }
  return fitForm(program, std::move(parsed));
}

int runCommandLine(const ProgramText& program, int argc, const char* const* argv,
                   const std::function<int()>& runInteractive, const CommandRunner& runArguments) {
  const std::span<const char* const> arguments(argv + (argc > 0 ? 1 : 0),
                                               argc > 1 ? static_cast<std::size_t>(argc - 1) : 0);
  const CommandLineAnswer answer = answerCommandLine(program, arguments);
  if (answer.runProgram) return runInteractive();
  if (answer.arguments && runArguments)
    return runWithArguments(program, *answer.arguments, runArguments);
  if (!answer.out.empty() && !writeAll(stdout, answer.out)) return cannotWrite(program, errno);
  writeAll(stderr, answer.err);
  return answer.status;
}

}  // namespace console
