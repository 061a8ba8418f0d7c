// The command line from arbitrary arguments (the input split at NUL bytes into argv): the program
// runs only without arguments; a --help or --version answers on stdout with status 0 when it is
// the first argument, and any answer on stdout is the first of them that was given; everything
// else is two lines on stderr, with no control character in the first, and status 2.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/command_line/command_line.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> words = fuzz::splitAtNul(data, size);
  std::vector<const char*> arguments;
  for (const std::string& word : words) arguments.push_back(word.c_str());

  const console::ProgramText program{"demo", "Does one thing.\n"};
  const console::CommandLineAnswer answer = console::answerCommandLine(program, arguments);
  const auto isHelpOrVersion = [](const std::string& word) {
    return word == "--help" || word == "--version";
  };
  const auto firstAnswer = std::find_if(words.begin(), words.end(), isHelpOrVersion);

  fuzz::check(answer.runProgram == arguments.empty());
  if (answer.runProgram) return 0;
  fuzz::check(!isHelpOrVersion(words[0]) || !answer.out.empty());
  if (!answer.out.empty()) {
    fuzz::check(firstAnswer != words.end());
    const bool help = *firstAnswer == "--help";
    fuzz::check(answer.status == 0 && answer.err.empty());
    fuzz::check(answer.out.starts_with(help ? "Usage: demo\n" : "demo ("));
    fuzz::check(help || answer.out.find('\n') == answer.out.size() - 1);
    return 0;
  }
  fuzz::check(answer.status == console::kUsageStatus && answer.out.empty());
  const std::string hint = "Try 'demo --help' for more information.\n";
  fuzz::check(answer.err.ends_with("\n" + hint));
  const std::string first = answer.err.substr(0, answer.err.size() - hint.size() - 1);
  fuzz::check(first.starts_with("demo: ") && !fuzz::hasControlCharacter(first));
  return 0;
}
