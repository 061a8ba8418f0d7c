// The command line from arbitrary arguments (the input split at NUL bytes into argv): the program
// runs only without arguments; --help and --version alone answer on stdout with status 0;
// everything else is two lines on stderr, with no control character in the first, and status 2.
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
  const bool alone = arguments.size() == 1;
  const bool help = alone && words[0] == "--help";
  const bool version = alone && words[0] == "--version";

  fuzz::check(answer.runProgram == arguments.empty());
  if (answer.runProgram) return 0;
  if (help || version) {
    fuzz::check(answer.status == 0 && answer.err.empty() && !answer.out.empty());
    fuzz::check(answer.out.starts_with(help ? "Usage: demo\n" : "demo ("));
    fuzz::check(!version || answer.out.find('\n') == answer.out.size() - 1);
    return 0;
  }
  fuzz::check(answer.status == console::kUsageStatus && answer.out.empty());
  const std::string hint = "Try 'demo --help' for more information.\n";
  fuzz::check(answer.err.ends_with("\n" + hint));
  const std::string first = answer.err.substr(0, answer.err.size() - hint.size() - 1);
  fuzz::check(first.starts_with("demo: ") && !fuzz::hasControlCharacter(first));
  return 0;
}
