// The cost of a schedule row's items as the report writes them, outside the painter: each figure
// formatted once and written by an output step of its own (the line of them gathered on the
// printer where it is plain, or each step performed through the console), printed by a
// channel on the screen model or on a printer that takes every byte (the formatting, the steps,
// the channel and the screen's cells).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/channel.hpp"
#include "console/console.hpp"
#include "console/headless/headless_host.hpp"
#include "console/picture.hpp"
#include "console/printer_port.hpp"

namespace {

// A row of a schedule of 100000 at 9 % for 360 months: its number, month, year, interest,
// principal, balance and what is still due, each with the report's picture.
struct Figure {
  const char* picture;
  float value;  // unused for the month
};
constexpr std::array<Figure, 7> kRow = {{{" ####", 131.0f},
                                         {"  &&&", 0.0f},
                                         {"#####", 2005.0f},
                                         {"  $ ###,###.##", 651.52f},
                                         {"   $ ###,###.##", 153.12f},
                                         {"   $##,###,###.##", 86716.05f},
                                         {"  $###,###,###.##", 185411.45f}}};
constexpr std::size_t kMonth = 1;

constexpr int kRows = 360;

// A printer that takes every byte at once and keeps none.
class TakingPrinter final : public console::PrinterPort {
 public:
  void open() override {}
  void write(std::uint8_t) override {}
  void send(std::string_view& bytes) override {
    benchmark::DoNotOptimize(bytes.data());
    bytes = {};
  }
  void finish() override {}
  void close() override {}
};

// Formats the row's figures, each once, into texts.
void formatRow(const std::vector<console::PictureSpec>& specs,
               std::array<console::ItemText, kRow.size()>& texts) {
  static const std::string month = "JUL";
  for (std::size_t i = 0; i < kRow.size(); ++i) {
    if (i == kMonth) {
      console::formatPicture(specs[i], month, texts[i]);
    } else {
      console::formatPicture(specs[i], console::Single(kRow[i].value), texts[i]);
    }
  }
}

// Writes the row kRows times as the report does: each figure formatted once, then the line of
// them, one output step each (gathered on the printer where the line is plain); or, eachStep,
// each written by Console::step of its own.
[[gnu::noinline]] void rowStepsWorkload(console::Console& console, console::OutputChannel& channel,
                                        const std::vector<console::PictureSpec>& specs,
                                        bool eachStep) {
  for (int row = 0; row < kRows; ++row) {
    std::array<console::ItemText, kRow.size()> texts;
    formatRow(specs, texts);
    std::array<std::string_view, kRow.size()> pictured;
    for (std::size_t i = 0; i < kRow.size(); ++i) pictured[i] = texts[i].view();
    if (!eachStep) {
      channel.printPicturedLine(pictured);
      continue;
    }
    for (std::size_t i = 0; i < kRow.size(); ++i) {
      const console::ItemEnding ending =
          i + 1 == kRow.size() ? console::ItemEnding::lineEnd : console::ItemEnding::none;
      console.step([&] { channel.printPictured(pictured[i], ending); });
    }
  }
}

void writeRows(benchmark::State& state, const char* device, bool eachStep) {
  console::HeadlessHost host;
  TakingPrinter printer;
  console::Console console(host, printer, "BENCH");
  console::OutputChannel channel(console);
  channel.open(device);
  std::vector<console::PictureSpec> specs;
  for (const Figure& figure : kRow) specs.push_back(console::parsePicture(figure.picture));
  for (auto _ : state) rowStepsWorkload(console, channel, specs, eachStep);
  state.SetItemsProcessed(state.iterations() * kRows);
}

void screenRow(benchmark::State& s) { writeRows(s, "SCRN:", false); }
void printerRow(benchmark::State& s) { writeRows(s, "LPT1:", false); }
// The printed row with each figure's step performed in full, for comparison.
void printerRowEachStep(benchmark::State& s) { writeRows(s, "LPT1:", true); }
BENCHMARK(screenRow);
BENCHMARK(printerRow);
BENCHMARK(printerRowEachStep);

}  // namespace

BENCHMARK_MAIN();
