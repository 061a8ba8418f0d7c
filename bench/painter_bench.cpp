// The terminal painter on the path of a viewed schedule, on the terminfo entry of tmux-256color
// at 80 x 25: the screen model's view window (rows 10 to 24, bright white on blue) takes one row
// of 79 characters and a line end, and the painter draws the frame.
//
// scrolledRow: one row a frame. Counter: bytes per scrolled row (the least is 82: line feed, the
//   80 cells, carriage return).
// yearBlock: four rows a frame, as after a December row. Counter: bytes per scrolled row.
// unchangedPresent: the same view presented again, as before each poll of the keyboard.
//
// scripts/bench.sh counts the instructions of each workload (the functions named *Workload) with
// callgrind.
#include <benchmark/benchmark.h>

#include <string>

#include "console/host/terminal_capabilities.hpp"
#include "console/host/terminal_painter.hpp"
#include "console/screen.hpp"

namespace {

constexpr int kRowsPerRun = 360;

class Counting : public console::PainterOutput {
 public:
  void send(std::string_view frame) override { bytes += static_cast<long>(frame.size()); }
  void cursorShapeSet() override {}
  long bytes = 0;
};

const console::TerminalCapabilities* capabilities() {
  static bool ok = false;
  static const console::TerminalCapabilities caps =
      console::TerminalCapabilities::ofType("tmux-256color", ok);
  return ok ? &caps : nullptr;
}

// The screen of a viewed schedule and the painter that shows it.
class ViewedBody {
 public:
  explicit ViewedBody(const console::TerminalCapabilities& caps)
      : painter_(caps, console::terminalGlyphs(true), console::ColourDepth::sixteen, output_) {
    screen_.setColor(15, 1);
    screen_.clearAll();
    screen_.setViewWindow(10, 24);
    screen_.locate(24, 1);
    for (int row = 0; row < 15; ++row) writeRow(row);
    present();
  }

  // A row of 79 characters that differs from its neighbours, then the line end that scrolls.
  void writeRow(int n) {
    std::string text(79, ' ');
    for (std::size_t column = 0; column < text.size(); ++column) {
      text[column] = static_cast<char>('0' + (static_cast<std::size_t>(n) + column) % 10);
    }
    screen_.write(text);
    screen_.lineEnd();
  }

  void present() {
    const console::ScreenView view = console::screenView(screen_, false, false);
    screen_.markPresented();
    painter_.paint(view, {console::kRows, console::kColumns});
  }

  long bytes() const { return output_.bytes; }

 private:
  Counting output_;
  console::Screen screen_;
  console::TerminalPainter painter_;
};

// Rows written one a frame; the bytes the frames took.
[[gnu::noinline]] long scrolledRowWorkload(ViewedBody& body, int rowsAFrame) {
  const long before = body.bytes();
  for (int row = 0; row < kRowsPerRun; row += rowsAFrame) {
    for (int k = 0; k < rowsAFrame; ++k) body.writeRow(row + k);
    body.present();
  }
  return body.bytes() - before;
}

[[gnu::noinline]] void unchangedPresentWorkload(ViewedBody& body) {
  for (int present = 0; present < kRowsPerRun; ++present) body.present();
}

void scrolled(benchmark::State& state, int rowsAFrame) {
  const console::TerminalCapabilities* caps = capabilities();
  if (caps == nullptr) {
    state.SkipWithError("no terminfo entry for tmux-256color");
    return;
  }
  ViewedBody body(*caps);
  long bytes = 0;
  for (auto _ : state) bytes = scrolledRowWorkload(body, rowsAFrame);
  state.counters["bytes_per_row"] = static_cast<double>(bytes) / kRowsPerRun;
  state.counters["per_row"] = benchmark::Counter(
      kRowsPerRun, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void scrolledRow(benchmark::State& state) { scrolled(state, 1); }
BENCHMARK(scrolledRow)->Unit(benchmark::kMicrosecond);

void yearBlock(benchmark::State& state) { scrolled(state, 4); }
BENCHMARK(yearBlock)->Unit(benchmark::kMicrosecond);

void unchangedPresent(benchmark::State& state) {
  const console::TerminalCapabilities* caps = capabilities();
  if (caps == nullptr) {
    state.SkipWithError("no terminfo entry for tmux-256color");
    return;
  }
  ViewedBody body(*caps);
  const long before = body.bytes();
  for (auto _ : state) unchangedPresentWorkload(body);
  state.counters["bytes"] = static_cast<double>(body.bytes() - before);
  state.counters["per_present"] = benchmark::Counter(
      kRowsPerRun, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(unchangedPresent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
