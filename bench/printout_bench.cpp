// LOANTAB's 600-month printout (150000 at 7.5 %) to a file through the file port, every frame
// drawn by the real terminal painter on the terminfo entry of tmux-256color at 80 x 25, as the
// terminal host does it: with the frames between rows paced (Arg 1: frames are held for a few ms
// at most, FramePacing) or each painted (Arg 0, as before the pacing).
// Counters: the frames painted and the terminal bytes of the whole run (the menu, the prompts and
// the printout), and the time a printed month. progressLine: the screen model's share of a
// printed month, its progress line. columnHeads: a new page's three heads lines on the printer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "console/channel.hpp"
#include "console/console.hpp"
#include "console/headless/headless_host.hpp"
#include "console/headless/headless_run.hpp"
#include "console/host/pacing.hpp"
#include "console/host/terminal_capabilities.hpp"
#include "console/host/terminal_painter.hpp"
#include "console/printer/printer_setting.hpp"
#include "console/program.hpp"
#include "loantab/menu.hpp"
#include "loantab/printing.hpp"
#include "loantab/report.hpp"

namespace {

constexpr int kPrintedMonths = 600;

class Capture : public console::PainterOutput {
 public:
  void send(std::string_view sent) override {
    ++frames;
    bytes += static_cast<long>(sent.size());
  }
  void cursorShapeSet() override {}

  long frames = 0;
  long bytes = 0;
};

// The headless host's keys and clock, the terminal host's painting and pacing.
class PacedHost : public console::HeadlessHost {
 public:
  PacedHost(const console::TerminalCapabilities& caps, bool paced)
      : glyphs_(console::terminalGlyphs(true)),
        painter_(caps, glyphs_, console::colourDepth(true, caps.colours, caps.pairs), capture),
        paced_(paced) {}

  void present(const console::ScreenView& view) override {
    HeadlessHost::present(view);
    painter_.paint(view, {console::kRows, console::kColumns});
    pacing_.painted();
  }

  bool holdFrame() override { return paced_ && pacing_.mayHold(console::steadyNowUs()); }

  Capture capture;

 private:
  console::Glyphs glyphs_;
  console::TerminalPainter painter_;
  console::FramePacing pacing_;
  bool paced_;
};

std::string printoutPath() {
  const char* directory = std::getenv("TMPDIR");
  return std::string(directory != nullptr && *directory != '\0' ? directory : "/tmp") +
         "/printout_bench." + std::to_string(::getpid());
}

// From the menu to the menu after "printing Complete"; the terminal's frames and bytes.
[[gnu::noinline]] Capture printedOnTerminalWorkload(const console::TerminalCapabilities& caps,
                                                    bool paced, const std::string& path) {
  ::unlink(path.c_str());
  PacedHost host(caps, paced);
  const std::unique_ptr<console::PrinterPort> printer = console::printerFromSetting(path.c_str());
  host.press("P150000\r7.5\r600\rJAN 1995\r ");
  for (int page = 0; page < 16; ++page) host.press("\r");  // a new sheet after each page
  console::Console console(host, *printer, "LOANTAB");
  try {
    console::runProgram(console, loantab::run);
  } catch (const console::ScriptExhausted&) {
    // the end of the keys: the program waits at its menu
  }
  return host.capture;
}

void printedOnTerminal(benchmark::State& state) {
  bool ok = false;
  const console::TerminalCapabilities caps =
      console::TerminalCapabilities::ofType("tmux-256color", ok);
  if (!ok) {
    state.SkipWithError("no terminfo entry for tmux-256color");
    return;
  }
  const std::string path = printoutPath();
  Capture figures;
  for (auto _ : state) figures = printedOnTerminalWorkload(caps, state.range(0) != 0, path);
  ::unlink(path.c_str());
  state.counters["frames_painted"] = static_cast<double>(figures.frames);
  state.counters["terminal_bytes"] = static_cast<double>(figures.bytes);
  state.counters["per_month"] = benchmark::Counter(
      kPrintedMonths, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(printedOnTerminal)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The progress line of each printed month on the screen model alone, as the printout writes it
// before its row: the window cleared and "printing month number" with the month, 600 months.
[[gnu::noinline]] void progressLineWorkload(console::Console& console) {
  loantab::PrinterPrompts prompts(console);
  loantab::LedgerRow row{};
  for (int month = 1; month <= kPrintedMonths; ++month) {
    row.paymentNumber = month;
    prompts.showProgress(row);
  }
}

void progressLine(benchmark::State& state) {
  console::HeadlessRun run("LOANTAB");
  run.console.setViewWindow(10, 24);
  for (auto _ : state) progressLineWorkload(run.console);
  state.counters["per_month"] = benchmark::Counter(
      kPrintedMonths, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(progressLine);

constexpr int kPages = 15;

// The heads of each page of the printout, as a new page writes them on the printer (here a file
// port on the null device: each line one write, as on paper).
[[gnu::noinline]] void columnHeadsWorkload(loantab::Report& report) {
  loantab::PrintedPages pages(report);
  for (int page = 0; page < kPages; ++page) report.writeColumnHeads(pages);
}

void columnHeads(benchmark::State& state) {
  console::HeadlessHost host;
  const std::unique_ptr<console::PrinterPort> printer = console::printerFromSetting("/dev/null");
  console::Console console(host, *printer, "LOANTAB");
  console::OutputChannel channel(console);
  channel.open("LPT1:");
  loantab::ChannelSteps steps(console, channel);
  loantab::LoanTerms terms;
  terms.months = 600;
  loantab::Report report(console, steps, terms);
  for (auto _ : state) columnHeadsWorkload(report);
  state.counters["per_page"] = benchmark::Counter(
      kPages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(columnHeads);

}  // namespace

BENCHMARK_MAIN();
