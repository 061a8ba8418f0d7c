// The command line from arbitrary arguments (the input split at NUL bytes into argv): the program
// runs only without arguments; --help and --version alone answer on stdout with status 0;
// everything else is two lines on stderr, with no control character in the first, and status 2.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/app/command_line.hpp"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

bool hasControlCharacter(const std::string& text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words;
  if (size > 0) {
    words.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
      if (data[i] == 0) words.emplace_back();
      else words.back() += static_cast<char>(data[i]);
    }
  }
  std::vector<const char*> arguments;
  for (const std::string& word : words) arguments.push_back(word.c_str());

  const console::ProgramText program{"demo", "Does one thing.\n"};
  const console::CommandLineAnswer answer = console::answerCommandLine(program, arguments);
  const bool alone = arguments.size() == 1;
  const bool help = alone && words[0] == "--help";
  const bool version = alone && words[0] == "--version";

  check(answer.runProgram == arguments.empty());
  if (answer.runProgram) return 0;
  if (help || version) {
    check(answer.status == 0 && answer.err.empty() && !answer.out.empty());
    check(answer.out.starts_with(help ? "Usage: demo\n" : "demo ("));
    check(!version || answer.out.find('\n') == answer.out.size() - 1);
    return 0;
  }
  check(answer.status == console::kUsageStatus && answer.out.empty());
  const std::string hint = "Try 'demo --help' for more information.\n";
  check(answer.err.ends_with("\n" + hint));
  const std::string first = answer.err.substr(0, answer.err.size() - hint.size() - 1);
  check(first.starts_with("demo: ") && !hasControlCharacter(first));
  return 0;
}
