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
#include <variant>

#include "console/command_line/data_text.hpp"

namespace console {

namespace {

// Decides first and writes afterwards. answerCommandLine touches no stream: it scans the arguments
// into an Arguments, then fitForm picks a form and checks them against it. Each step hands back a
// Refusal, where an empty one means go on; the texts of --help and --version travel the same way,
// with status 0. runCommandLine then acts on the answer: it starts the terminal program, calls the
// runner, or writes the two texts. The tables in ProgramText feed both the help and the checks.
constexpr std::string_view kPackage = LW_PACKAGE_NAME;
constexpr std::string_view kVersion = LW_VERSION;

// Takes the name without its dashes. The pointer leads into program.options and lasts as long as
// that vector is left alone; nullptr means no such option.
const OptionSpec* findOption(const ProgramText& program, std::string_view name) {
  for (const OptionSpec& option : program.options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

std::string dashed(std::string_view name) { return "--" + std::string(name); }

std::string optionUsage(const OptionSpec& option, std::string_view value = {}) {
  const std::string name = dashed(option.name);
  // An empty value falls back to the declared one, so formUsage can pass on narrowedValues' empty
  // result for an option that the form does not narrow.
  if (value.empty()) value = option.value;
  return value.empty() ? name : name + " " + std::string(value);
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
    // The key stands in form.options too; without this skip it would appear a second time, in
    // brackets.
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
  // Two passes: the widest usage must be known before the first row is padded. With "--version"
  // (9) the widest, "--help" (6) gets 9 + 2 - 6 = 5 blanks, and the subtraction cannot wrap below
  // zero.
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
  // A lone "-" is too short to be an option and so becomes an operand. "--" does look like one
  // here, which is why scanArguments tests for it first.
  if (argument.size() < 2 || argument.front() != '-') return false;
  const char second = argument[1];
  // The cast is needed because isdigit is undefined for a negative char, which a byte from 0x80 up
  // can be.
  return !(std::isdigit(static_cast<unsigned char>(second)) || second == '.');
}

// "print, csv or json" from "print|csv|json".
std::string choiceList(std::string_view value) {
  std::vector<std::string_view> words;
  for (std::size_t bar; (bar = value.find('|')) != std::string_view::npos;
       value.remove_prefix(bar + 1)) {
    words.push_back(value.substr(0, bar));
  }
  // No bar follows the last word, so the loop leaves it over; a value without a bar comes through
  // here whole.
  words.push_back(value);
  std::string list;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The last word gets " or ", the ones between get a comma: two words give "csv or json".
    if (i > 0) list += i + 1 == words.size() ? " or " : ", ";
    list += words[i];
  }
  return list;
}

// Compares whole words, case included: of "csv|json", "csv" matches in the loop and "json" after
// it, while "cs" or "csv|json" itself matches nothing.
bool isChoice(std::string_view value, std::string_view choices) {
  for (std::size_t bar; (bar = choices.find('|')) != std::string_view::npos;
       choices.remove_prefix(bar + 1)) {
    if (choices.substr(0, bar) == value) return true;
  }
  return choices == value;
}

// The key has no special treatment: a form must list it among its options, or foreignOption
// refuses the very option that selected the form.
bool formTakes(const FormSpec& form, std::string_view option) {
  return std::find(form.options.begin(), form.options.end(), option) != form.options.end();
}

// The caller passes one of the two words exactly, so the else branch is --version. The answer
// keeps status 0.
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

CommandLineAnswer takesNoValue(const ProgramText& program, std::string_view dashedName) {
  return usageError(program, "option " + std::string(dashedName) + " takes no value");
}

// The first of the arguments, dropped from them.
std::string_view takeFirst(std::span<const char* const>& arguments) {
  // The caller makes sure that the span is not empty. The span is shortened through the reference,
  // while the view still points at the argument's own characters.
  const std::string_view first = arguments.front();
  arguments = arguments.subspan(1);
  return first;
}

using Refusal = std::optional<CommandLineAnswer>;

// The value of an option: the text after its '=', or the next argument for one that takes a
// value, or "" for one that takes none.
std::variant<std::string, CommandLineAnswer> optionValue(const ProgramText& program,
                                                         const OptionSpec& option,
                                                         std::optional<std::string_view> attached,
                                                         std::span<const char* const>& rest) {
  if (option.value.empty()) {
    // An attached value counts even when it is empty, so "--name=" is refused here as well; the
    // optional keeps "no '='" apart from "nothing after '='".
    if (attached) return takesNoValue(program, dashed(option.name));
    return std::string();
  }
  if (attached) return std::string(*attached);
  if (rest.empty()) {
    return usageError(
        program, "option " + dashed(option.name) + " needs a value: " + std::string(option.value));
  }
  // The next argument is taken whatever it looks like: "-5" works as a value, and so "--help" in
  // this place is a value too, not a request for help.
  return std::string(takeFirst(rest));
}

// Keeps an option's value: one of its choices for a choice option, once unless it repeats.
Refusal keepOption(const ProgramText& program, const OptionSpec& option, const std::string& value,
                   Arguments& parsed) {
  if (option.choice && !isChoice(value, option.value)) {
    return usageError(program, "option " + dashed(option.name) + " takes " +
                                   choiceList(option.value) + ", not " + quotedArgument(value));
  }
  // Comes before the test for a second use, so that later values are kept too. emplace never
  // overwrites: after a and then b, option() gives a and values() gives a, b.
  if (option.repeatable) parsed.repeated.emplace_back(option.name, value);
  if (!parsed.options.emplace(option.name, value).second && !option.repeatable) {
    return usageError(program, "option " + dashed(option.name) + " is given twice");
  }
  return std::nullopt;
}

// One option argument, with the next one when that is its value.
Refusal scanOption(const ProgramText& program, std::string_view argument,
                   std::span<const char* const>& rest, Arguments& parsed) {
  // The whole argument is compared before it is split, so the test after the split only meets
  // forms such as "--help=x".
  if (argument == "--help" || argument == "--version") return helpOrVersion(program, argument);
  const std::size_t equals = argument.find('=');
  // The split is at the first '=': "--name=a=b" has the value "a=b". Without one, find gives npos
  // and substr takes the whole argument.
  const std::string_view name = argument.substr(0, equals);
  if (name == "--help" || name == "--version") return takesNoValue(program, name);
  // A single dash finds no option: "-f" ends as an unknown option.
  const OptionSpec* option = name.starts_with("--") ? findOption(program, name.substr(2)) : nullptr;
  if (!option) return unknownOption(program, argument);
  std::optional<std::string_view> attached;
  if (equals != std::string_view::npos) attached = argument.substr(equals + 1);
  std::variant<std::string, CommandLineAnswer> value =
      optionValue(program, *option, attached, rest);
  if (auto* refusal = std::get_if<CommandLineAnswer>(&value)) return std::move(*refusal);
  return keepOption(program, *option, std::get<std::string>(value), parsed);
}

// The options and operands, in order. --help and --version answer where they stand, so the first
// of them wins; so does a fault found before them.
Refusal scanArguments(const ProgramText& program, std::span<const char* const> arguments,
                      Arguments& parsed) {
  bool optionsEnded = false;
  while (!arguments.empty()) {
    // scanOption shortens the same span when it takes a value, so the loop does not see that value
    // again as an argument.
    const std::string_view argument = takeFirst(arguments);
    // The first "--" is dropped and ends the options; a later one is an operand like any other
    // text.
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (optionsEnded || !looksLikeOption(argument)) {
      parsed.operands.emplace_back(argument);
    } else if (Refusal refusal = scanOption(program, argument, arguments, parsed)) {
      return refusal;
    }
  }
  return std::nullopt;
}

// The first form whose key option was given, else the plain form; nothing when neither.
const FormSpec* chosenForm(const ProgramText& program, const Arguments& parsed) {
  const FormSpec* plain = nullptr;
  for (const FormSpec& form : program.forms) {
    // The order of program.forms decides when two keys are given: the earlier form wins, and
    // foreignOption then refuses the other key unless that form takes it.
    if (!form.key.empty() && parsed.options.contains(form.key)) return &form;
    if (form.key.empty() && !plain) plain = &form;
  }
  return plain;
}

// An option that the form does not take: named with the form's key, or, for the plain form,
// with the key of a form that takes it.
Refusal foreignOption(const ProgramText& program, const FormSpec& form, const Arguments& parsed) {
  // The map runs in order of name, so with several such options the one named is the first by
  // spelling, not the first typed.
  for (const auto& [name, value] : parsed.options) {
    if (formTakes(form, name)) continue;
    if (!form.key.empty()) {
      return usageError(program,
                        "option " + dashed(name) + " does not go with " + dashed(form.key));
    }
    for (const FormSpec& other : program.forms) {
      if (formTakes(other, name)) {
        return usageError(program,
                          "option " + dashed(name) + " goes only with " + dashed(other.key));
      }
    }
  }
  return std::nullopt;
}

// A choice option given a value that the form leaves out.
Refusal narrowedOut(const ProgramText& program, const FormSpec& form, const Arguments& parsed) {
  for (const NarrowedChoice& narrowed : form.narrowed) {
    const std::optional<std::string> value = parsed.option(narrowed.option);
    // keepOption has already checked the value against the full list; this is the form's shorter
    // one. An option that was not given passes.
    if (value && !isChoice(*value, narrowed.values)) {
      const std::string with = form.key.empty() ? "" : " with " + dashed(form.key);
      return usageError(program, "option " + dashed(narrowed.option) + " takes " +
                                     choiceList(narrowed.values) + with);
    }
  }
  return std::nullopt;
}

// An operand missing or one too many.
Refusal operandCount(const ProgramText& program, const FormSpec& form, const Arguments& parsed) {
  // The number given is also the index of the first one missing: with one of two operands given,
  // form.operands[1] is named. The surplus case below turns this round.
  if (parsed.operands.size() < form.operands.size()) {
    return usageError(program, "missing " + std::string(form.operands[parsed.operands.size()]));
  }
  if (parsed.operands.size() > form.operands.size()) {
    return unexpected(program, parsed.operands[form.operands.size()]);
  }
  return std::nullopt;
}

// The form that the scanned arguments fit; a usage error names the first fault.
CommandLineAnswer fitForm(const ProgramText& program, Arguments parsed) {
  // The pointer leads into program.forms, so the ProgramText must outlive the Arguments; moving
  // them into the answer does not disturb it.
  parsed.form = chosenForm(program, parsed);
  // No form here means that they all have a key, so the first one's is named. front() needs at
  // least one form, which answerCommandLine has made sure of.
  if (!parsed.form) return usageError(program, "missing " + dashed(program.forms.front().key));
  // The order decides which fault is reported: operands are counted once the options fit. The
  // checks read parsed.form, so it must be set before them.
  for (const auto check : {foreignOption, narrowedOut, operandCount}) {
    if (Refusal refusal = check(program, *parsed.form, parsed)) return std::move(*refusal);
  }
  CommandLineAnswer answer;
  answer.arguments = std::move(parsed);
  return answer;
}

// Writes all of text to the stream and flushes it; false when that failed.
bool writeAll(std::FILE* stream, const std::string& text) {
  // Both results count: fwrite may merely fill the buffer, and a full disk then shows at fflush.
  // The flush stands first so that it also runs after a short write.
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  return std::fflush(stream) == 0 && written;
}

OutputKind outputKind(int fd) {
  // Asked first because a terminal is a character device too and would otherwise be reported as
  // device. Whatever is left over, a FIFO, a socket or a descriptor that fstat refuses, counts as
  // a pipe.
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
  // Has to come before the first output on the standard streams. From here std::cout and stdout
  // buffer separately, so output mixed between them may change its order.
  std::ios::sync_with_stdio(false);
  CommandIo io{std::cout, std::cerr, outputKind(STDOUT_FILENO), isatty(STDERR_FILENO) == 1};
  // Cleared so that a value left by something earlier is not reported as the write error. Streams
  // need not set errno, hence EIO when it is still 0.
  errno = 0;
  const int status = runArguments(arguments, io);
  // The flush comes before the test because buffered output may fail only now. A failed output
  // replaces the runner's own status.
  std::cout.flush();
  if (!std::cout) return cannotWrite(program, errno != 0 ? errno : EIO);
  std::cerr.flush();
  return status;
}

}  // namespace

// An option given without a value yields "", one not given yields nothing. The map's std::less<>
// lets find take the view without building a string.
std::optional<std::string> Arguments::option(std::string_view name) const {
  const auto found = options.find(name);
  if (found == options.end()) return std::nullopt;
  return found->second;
}

// Reads the list that keepOption fills for repeatable options; for another option the result is
// empty even when it was given.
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
    // Tested as unsigned, since a negative char would pass for a control character. Bytes from
    // 0x80 up stay as they are, which keeps UTF-8 readable; an escape character becomes \x1b.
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
  if (Refusal refusal = scanArguments(program, arguments, parsed)) return std::move(*refusal);
  // A program without forms takes nothing else: the first operand is named, or the "--".
  if (program.forms.empty()) {
    // scanArguments worked on its own copy of the span, so arguments[0] is still the first
    // argument given.
    return parsed.operands.empty() ? unknownOption(program, arguments[0])
                                   : unexpected(program, parsed.operands[0]);
  }
  return fitForm(program, std::move(parsed));
}

int runCommandLine(const ProgramText& program, int argc, const char* const* argv,
                   const std::function<int()>& runInteractive, const CommandRunner& runArguments) {
  // argc may be 0, with no program name to skip: the span then starts at argv itself and is empty.
  const std::span<const char* const> arguments(argv + (argc > 0 ? 1 : 0),
                                               argc > 1 ? static_cast<std::size_t>(argc - 1) : 0);
  const CommandLineAnswer answer = answerCommandLine(program, arguments);
  if (answer.runProgram) return runInteractive();
  // The runner is optional, and calling an empty std::function would throw.
  if (answer.arguments && runArguments)
    return runWithArguments(program, *answer.arguments, runArguments);
  if (!answer.out.empty() && !writeAll(stdout, answer.out)) return cannotWrite(program, errno);
  // An empty text writes nothing. A failure on stderr is ignored, as there is nowhere left to
  // report it.
  writeAll(stderr, answer.err);
  return answer.status;
}

}  // namespace console
