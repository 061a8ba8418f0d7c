// The four programs' command lines from arbitrary arguments (the first byte picks the program, the
// rest is split at NUL bytes into argv), run to the end as the programs run them. Properties: the
// arguments fit a form or are a usage error; a run with status 0 writes its results, each line
// ended (a printout may end with the heads' rule line), and nothing on stderr; a refusal (status
// 2) writes nothing on stdout and one line on stderr, naming the program, with no control
// character; status 1 is only aprseek's verdict on a disclosed rate; loantab's CSV has nine
// fields a row (ten with extras) and its JSON is one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "calculators/aprseek/command.hpp"
#include "calculators/prepayr/command.hpp"
#include "calculators/quikpmt/command.hpp"
#include "console/command_line/command_line.hpp"
#include "fuzz/fuzz_support.hpp"
#include "loantab/command/command.hpp"

namespace {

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

std::size_t commasIn(const std::string& line) {
  std::size_t commas = 0;
  for (const char c : line) commas += c == ',' ? 1 : 0;
  return commas;
}

// Nine fields a row, ten with an extra column; every row as many as the header.
void checkCsv(const std::string& out) {
  std::istringstream lines(out);
  std::string header;
  std::getline(lines, header);
  const std::size_t fields = commasIn(header);
  fuzz::check(fields == (header.find(",extra,") != std::string::npos ? 9 : 8));
  for (std::string line; std::getline(lines, line);) fuzz::check(commasIn(line) == fields);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Program& program = kPrograms[data[0] % 4];
  const std::vector<std::string> words = fuzz::splitAtNul(data + 1, size - 1);
  std::vector<const char*> arguments;
  for (const std::string& word : words) arguments.push_back(word.c_str());

  const console::ProgramText& text = program.text();
  const console::CommandLineAnswer answer = console::answerCommandLine(text, arguments);
  fuzz::check(answer.runProgram == arguments.empty());
  if (!answer.arguments) {
    if (answer.status == console::kUsageStatus) {
      fuzz::check(answer.out.empty() && answer.err.starts_with(std::string(text.name) + ": "));
      fuzz::check(!fuzz::hasControlCharacter(answer.err.substr(0, answer.err.find('\n'))));
    }
    return 0;
  }
  if (answer.arguments->form->key == "batch")
    return 0;  // a file name: the batch has its own fuzzer

  std::ostringstream out;
  std::ostringstream err;
  console::CommandIo io{out, err};
  const int status = program.run(*answer.arguments, io);
  const std::string written = out.str();
  const std::string message = err.str();
  if (status == 0) {
    const std::string format = answer.arguments->option("format").value_or("");
    // A printout of a term below one month ends with the heads' rule line, as on paper.
    const bool printout =
        text.name == "loantab" && format != "csv" && format != "json" && format != "pdf";
    fuzz::check(message.empty() && !written.empty() &&
                (printout || format == "pdf" || written.back() == '\n'));
    if (text.name == "loantab" && format == "csv") checkCsv(written);
    // A whole PDF document: its header, and its end after the last page.
    if (format == "pdf") fuzz::check(written.starts_with("%PDF-") && written.ends_with("%%EOF\n"));
    if (format == "json")
      fuzz::check(written.find('\n') == written.size() - 1 && written.front() == '{');
  } else if (status == 1) {
    // Only aprseek's disclosed rate that is not accurate: its verdict on stdout.
    fuzz::check(answer.arguments->option("disclosed") && !written.empty() && message.empty());
  } else {
    fuzz::check(status == console::kUsageStatus && written.empty());
    fuzz::check(message.starts_with(std::string(text.name) + ": ") && message.ends_with("\n"));
    const std::string first = message.substr(0, message.find('\n'));
    fuzz::check(!fuzz::hasControlCharacter(first));
  }
  return 0;
}
