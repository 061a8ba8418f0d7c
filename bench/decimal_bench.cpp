// The cost of one decimal expansion, the library's against the reference that prints all 767
// digits, for the singles a schedule shows and for doubles across the whole range.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "console/decimal.hpp"
#include "console/number.hpp"
#include "fuzz/printed_expansion.hpp"

namespace {

// Amounts, payments, interest, balances and rates as a schedule of 150000 at 7.5 % stores them.
const std::vector<double>& scheduleFigures() {
  static const std::vector<double> figures = {
      150000.0f, 1048.82f, 937.5f, 111.32f, 149888.68f, 936.80f,   112.02f, 7.5f,     0.00625f,
      600.0f,    1995.0f,  0.0f,   31.47f,  12345.67f,  99950.82f, 0.5f,    1017.35f, 629292.0f};
  return figures;
}

// 1.2345 x 10^k for k from -320 to 300, and the extremes.
const std::vector<double>& wholeRange() {
  static const std::vector<double> values = [] {
    std::vector<double> v;
    for (int k = -320; k <= 300; k += 20) v.push_back(1.2345 * std::pow(10.0, k));
    v.push_back(std::numeric_limits<double>::max());
    v.push_back(std::numeric_limits<double>::denorm_min());
    return v;
  }();
  return values;
}

template <console::DecimalExpansion (*Expand)(double)>
void expand(benchmark::State& state, const std::vector<double>& values) {
  for (auto _ : state) {
    for (const double x : values) benchmark::DoNotOptimize(Expand(x));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void libraryScheduleFigures(benchmark::State& s) {
  expand<console::decimalExpansion>(s, scheduleFigures());
}
void printedScheduleFigures(benchmark::State& s) {
  expand<reference::printedExpansion>(s, scheduleFigures());
}
void libraryWholeRange(benchmark::State& s) { expand<console::decimalExpansion>(s, wholeRange()); }
void printedWholeRange(benchmark::State& s) {
  expand<reference::printedExpansion>(s, wholeRange());
}
BENCHMARK(libraryScheduleFigures);
BENCHMARK(printedScheduleFigures);
BENCHMARK(libraryWholeRange);
BENCHMARK(printedWholeRange);

}  // namespace

BENCHMARK_MAIN();
