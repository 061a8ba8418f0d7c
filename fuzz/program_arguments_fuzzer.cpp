// The four programs' command lines from arbitrary arguments (the first byte picks the program, the
// rest is split at NUL bytes into argv), run to the end as the programs run them. Properties: the
// arguments fit a form or are a usage error; a run with status 0 writes its results and nothing
// on stderr; a refusal (status 2) writes nothing on stdout and one line on stderr, naming the
// program, with no control character; loantab's CSV has nine fields a row and its JSON is one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "calculators/aprseek/command.hpp"
#include "calculators/prepayr/command.hpp"
#include "calculators/quikpmt/command.hpp"
#include "console/app/command_line.hpp"
#include "loantab/command.hpp"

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

struct Program {
  const console::ProgramText& (*text)();
  int (*run)(const console::Arguments&, console::CommandIo&);
};

constexpr Program kPrograms[] = {
    {loantab::commandLine, loantab::runCommand},
    {quikpmt::commandLine, quikpmt::runCommand},
    {aprseek::commandLine, aprseek::runCommand},
    {prepayr::commandLine, prepayr::runCommand},
};

void checkCsv(const std::string& out) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::size_t commas = 0;
    for (const char c : line) commas += c == ',' ? 1 : 0;
    check(commas == 8);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Program& program = kPrograms[data[0] % 4];
  std::vector<std::string> words;
  if (size > 1) {
    words.emplace_back();
    for (std::size_t i = 1; i < size; ++i) {
      if (data[i] == 0) words.emplace_back();
      else words.back() += static_cast<char>(data[i]);
    }
  }
  std::vector<const char*> arguments;
  for (const std::string& word : words) arguments.push_back(word.c_str());

  const console::ProgramText& text = program.text();
  const console::CommandLineAnswer answer = console::answerCommandLine(text, arguments);
  check(answer.runProgram == arguments.empty());
  if (!answer.arguments) {
    if (answer.status == console::kUsageStatus) {
      check(answer.out.empty() && answer.err.starts_with(std::string(text.name) + ": "));
      check(!hasControlCharacter(answer.err.substr(0, answer.err.find('\n'))));
    }
    return 0;
  }
  if (answer.arguments->form->key == "batch") return 0;  // a file name: the batch has its own fuzzer

  std::ostringstream out;
  std::ostringstream err;
  console::CommandIo io{out, err};
  const int status = program.run(*answer.arguments, io);
  const std::string written = out.str();
  const std::string message = err.str();
  if (status == 0) {
    check(message.empty() && !written.empty() && written.back() == '\n');
    const std::string format = answer.arguments->option("format").value_or("");
    if (text.name == "loantab" && format == "csv") checkCsv(written);
    if (format == "json") check(written.find('\n') == written.size() - 1 && written.front() == '{');
  } else {
    check(status == console::kUsageStatus && written.empty());
    check(message.starts_with(std::string(text.name) + ": ") && message.ends_with("\n"));
    const std::string first = message.substr(0, message.find('\n'));
    check(!hasControlCharacter(first));
  }
  return 0;
}
