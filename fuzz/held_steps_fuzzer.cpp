// Output steps on a printer that fails at chosen bytes, with each resumed by the handler. The
// first byte gives the number of failures (0 to 3), then two bytes each for the printed byte
// where one happens; the rest are operations: a step that prints a text (its length, then its
// characters) with a line end, a zone, a tab or nothing after it, the same outside a step, or a
// line of pictured texts, one step each (the text cut at each '|', a '`' a tab character).
// Property: the printer takes the same bytes, after the same number of failures, whether the
// steps of a line are sent together (as they are, a pictured line gathered where it is plain) or
// each step at its end; no line passes 80 columns.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/channel.hpp"
#include "console/headless/headless_host.hpp"
#include "console/headless/memory_printer.hpp"
#include "console/program.hpp"
#include "fuzz/fuzz_support.hpp"
#include "tests/support/printed_lines.hpp"

namespace {

struct Operation {
  std::string text;
  int ending;  // 0 none, 1 line end, 2 zone, 3 a tab to the column in text's first byte
  bool inStep;
  bool picturedLine;
};

std::vector<std::string_view> picturedTexts(std::string_view text) {
  std::vector<std::string_view> texts;
  for (std::size_t cut; (cut = text.find('|')) != std::string_view::npos;) {
    texts.push_back(text.substr(0, cut));
    text.remove_prefix(cut + 1);
  }
  texts.push_back(text);
  return texts;
}

// The pictured line: gathered by the channel, or as steps each sent at its end.
void printPicturedLine(console::Console& console, console::OutputChannel& channel,
                       const std::string& text, bool eachStepAtItsEnd) {
  const std::vector<std::string_view> texts = picturedTexts(text);
  if (!eachStepAtItsEnd) return channel.printPicturedLine(texts);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const console::ItemEnding ending =
        i + 1 == texts.size() ? console::ItemEnding::lineEnd : console::ItemEnding::none;
    console.step([&] { channel.printPictured(texts[i], ending); });
    console.sendEndedSteps();
  }
}

void perform(console::OutputChannel& channel, const Operation& operation) {
  switch (operation.ending) {
    case 1:
      return channel.printText(operation.text, console::ItemEnding::lineEnd);
    case 2:
      return channel.printText(operation.text, console::ItemEnding::zone);
    case 3:
      channel.printText(operation.text);
      return channel.tabTo(
          operation.text.empty() ? 1 : static_cast<unsigned char>(operation.text[0]) % 90);
    default:
      return channel.printText(operation.text);
  }
}

// The operations as a program; every failure is resumed. eachStepAtItsEnd: the steps' bytes go
// to the printer as each step ends, as they would without lines held whole.
void runOperations(console::Console& console, console::OutputChannel& channel, int& faults,
                   const std::vector<Operation>& operations, bool eachStepAtItsEnd) {
  console::runProgram(console, [&](console::Console& c) {
    c.installHandler([&](console::ErrorCode) {
      ++faults;
      return console::HandlerResult::resume;
    });
    channel.open("LPT1:");
    for (const Operation& operation : operations) {
      if (operation.picturedLine) {
        printPicturedLine(c, channel, operation.text, eachStepAtItsEnd);
        continue;
      }
      if (!operation.inStep) {
        perform(channel, operation);
        continue;
      }
      c.step([&] { perform(channel, operation); });
      if (eachStepAtItsEnd) c.sendEndedSteps();
    }
    channel.close();
  });
}

std::pair<std::string, int> print(const std::set<std::size_t>& failures,
                                  const std::vector<Operation>& operations, bool eachStepAtItsEnd) {
  console::MemoryPrinter printer;
  for (std::size_t failAt : failures) printer.failAt(failAt, console::ErrorCode::deviceFault);
  console::HeadlessHost host;
  console::Console console(host, printer, "FUZZ");
  console::OutputChannel channel(console);
  int faults = 0;
  try {
    runOperations(console, channel, faults, operations, eachStepAtItsEnd);
  } catch (const console::ScriptExhausted&) {
    // A failure outside a step ends the program, which then waits for a key: none comes.
  }
  return {printer.bytes(), faults};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  auto next = [&]() -> unsigned { return at < size ? data[at++] : 0; };
  std::set<std::size_t> failures;
  for (unsigned count = next() % 4; count > 0; --count) {
    const unsigned high = next();
    failures.insert(high * 256u + next());
  }
  std::vector<Operation> operations;
  while (at < size && operations.size() < 200) {
    const unsigned kind = next();
    Operation operation{"", static_cast<int>(kind % 4), kind % 16 != 15, kind % 16 == 14};
    for (unsigned length = next() % 100; length > 0 && at < size; --length) {
      const char c = static_cast<char>(32 + next() % 95);
      operation.text += operation.picturedLine && c == '`' ? '\t' : c;
    }
    operations.push_back(std::move(operation));
  }
  const auto [want, wantFaults] = print(failures, operations, true);
  const auto [got, faults] = print(failures, operations, false);
  fuzz::check(got == want);
  fuzz::check(faults == wantFaults);
  // A tab takes no column.
  std::string columns = got;
  std::erase(columns, '\t');
  fuzz::check(console::longestPrintedLine(columns) <= 80);
  return 0;
}
