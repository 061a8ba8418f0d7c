// The cost of whole LOANTAB schedules on the headless host: a 600-month schedule printed on the
// in-memory printer, and the same schedule viewed on the screen one row per key. The virtual clock
// makes the pauses free, so what is measured is the engine, the report and the console.
#include <benchmark/benchmark.h>

#include "console/console.hpp"
#include "console/headless/headless_run.hpp"
#include "loantab/menu.hpp"

namespace {

constexpr int kMonths = 600;

void typeTerms(console::HeadlessHost& host) { host.press("150000\r7.5\r600\rJAN 1995\r"); }

// The time of one schedule row, beside the time of the whole run.
void countRows(benchmark::State& state) {
  state.counters["per_row"] = benchmark::Counter(
      kMonths, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void printedSchedule(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    console::HeadlessRun run("LOANTAB");
    run.host.press("P");
    typeTerms(run.host);
    run.host.press(" ");                                         // the printer is ready
    for (int page = 0; page < 16; ++page) run.host.press("\r");  // a new sheet after each page
    run.run(loantab::run);
    bytes = run.printer.bytes().size();
  }
  state.counters["printed_bytes"] = static_cast<double>(bytes);
  countRows(state);
}
BENCHMARK(printedSchedule)->Unit(benchmark::kMillisecond);

void viewedSchedule(benchmark::State& state) {
  for (auto _ : state) {
    console::HeadlessRun run("LOANTAB");
    run.host.press("S");
    typeTerms(run.host);
    for (int row = 0; row < kMonths; ++row) run.host.pressKey(console::keys::down);
    run.host.press("n");
    run.run(loantab::run);
    benchmark::DoNotOptimize(run.host.waits().size());
  }
  countRows(state);
}
BENCHMARK(viewedSchedule)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
