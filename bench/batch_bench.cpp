// Rows per second of LOANTAB's schedules without a screen: one 360-month loan as CSV (the path of
// `loantab AMOUNT RATE MONTHS FIRST-PAYMENT --format csv`), and a batch of 10,000 such loans on one
// thread and on every core (`loantab --batch FILE --jobs N`).
#include <benchmark/benchmark.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <variant>

#include "loantab/command/batch.hpp"
#include "loantab/command/schedule_text.hpp"
#include "loantab/command/terms_text.hpp"

namespace {

constexpr int kLoans = 10000;
constexpr int kMonths = 360;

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

std::string batchInput() {
  std::string input = "amount,rate,months,first payment\n";
  for (int i = 0; i < kLoans; ++i) {
    input += std::to_string(50000 + 37 * i) + "," + std::to_string(3 + i % 9) + "." +
             std::to_string(i % 100) + "," + std::to_string(kMonths) + ",JUL 1995\n";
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

void batch(benchmark::State& state) {
  const std::string input = batchInput();
  loantab::BatchOptions options;
  options.jobs = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    std::istringstream in(input);
    CountingBuffer outBuffer;
    std::ostream out(&outBuffer);
    std::ostringstream err;
    benchmark::DoNotOptimize(loantab::runBatch(in, out, err, options));
  }
  state.counters["rows_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kLoans * kMonths, benchmark::Counter::kIsRate);
}
BENCHMARK(batch)
    ->Arg(1)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
