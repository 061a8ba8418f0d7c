// Rows per second of LOANTAB's schedules without a screen: one 360-month loan as CSV (the path of
// `loantab AMOUNT RATE MONTHS FIRST-PAYMENT --format csv`), and batches of 3.6 million rows, long
// loans (10,000 of 360 months) and short ones (300,000 of 12), as CSV and JSON on 1 to 4 threads
// and on every core (`loantab --batch FILE --jobs N`).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <variant>

#include "loantab/command/batch.hpp"
#include "loantab/command/schedule_text.hpp"
#include "loantab/command/terms_text.hpp"

namespace {

constexpr int kMonths = 360;
constexpr int kBatchRows = 3'600'000;

// Counts what it is given and keeps nothing.
class CountingBuffer final : public std::streambuf {
 public:
  std::size_t bytes = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    bytes += static_cast<std::size_t>(n);
    return n;
  }
  int overflow(int c) override {
    ++bytes;
    return c;
  }
};

std::string batchInput(int months) {
  std::string input = "amount,rate,months,first\n";
  for (int i = 0; i < kBatchRows / months; ++i) {
    input += std::to_string(50000 + 37 * i) + "," + std::to_string(3 + i % 9) + "." +
             std::to_string(i % 100) + "," + std::to_string(months) + ",JUL 1995\n";
  }
  return input;
}

void singleLoan(benchmark::State& state) {
  const auto terms =
      std::get<loantab::LoanTerms>(loantab::termsFromTexts({"150000", "7.5", "360", "JUL 1995"}));
  for (auto _ : state) benchmark::DoNotOptimize(loantab::csvRows(terms));
  state.counters["rows_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kMonths, benchmark::Counter::kIsRate);
}
BENCHMARK(singleLoan)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Arguments: the months of each loan, the threads, and 1 for JSON instead of CSV.
void batch(benchmark::State& state) {
  const std::string input = batchInput(static_cast<int>(state.range(0)));
  loantab::BatchOptions options;
  options.jobs = static_cast<unsigned>(state.range(1));
  options.format = state.range(2) == 1 ? loantab::BatchFormat::json : loantab::BatchFormat::csv;
  for (auto _ : state) {
    std::istringstream in(input);
    CountingBuffer outBuffer;
    std::ostream out(&outBuffer);
    std::ostringstream err;
    benchmark::DoNotOptimize(loantab::runBatch(in, out, err, options));
  }
  state.counters["rows_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kBatchRows, benchmark::Counter::kIsRate);
}

void batchArguments(benchmark::internal::Benchmark* b) {
  const auto cores = static_cast<long>(std::max(1u, std::thread::hardware_concurrency()));
  for (const long months : {360L, 12L}) {
    for (const long jobs : {1L, 2L, 3L, 4L, cores}) b->Args({months, jobs, 0});
    b->Args({months, 1, 1});
  }
}
BENCHMARK(batch)
    ->ArgNames({"months", "jobs", "json"})
    ->Apply(batchArguments)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
