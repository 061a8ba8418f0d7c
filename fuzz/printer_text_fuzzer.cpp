// A text of any bytes printed on the printer channel from column 0, in one operation or inside an
// output step. Property: the printer takes what the printer's rules for each byte alone give
// (the column count, the break after the 80th character, backspaces, carriage returns), however
// the channel takes runs of printable bytes together.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/channel.hpp"
#include "console/headless/headless_run.hpp"
#include "fuzz/fuzz_support.hpp"
#include "tests/support/printed_lines.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool inStep = (data[0] & 1) != 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  console::HeadlessRun run("FUZZ");
  console::OutputChannel channel(run.console);
  channel.open("LPT1:");
  if (inStep) {
    run.console.step([&] { channel.printText(text); });
    run.console.sendEndedSteps();
  } else {
    channel.printText(text);
  }
  fuzz::check(run.printer.bytes() == console::printedByteByByte(text));
  return 0;
}
