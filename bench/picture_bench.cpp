// The cost of the schedule row's pictures: a stored single through the direct path, against its
// exact expansion through the digit path (what every single took before the direct path).
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "console/decimal.hpp"
#include "console/picture.hpp"

namespace {

// A row's number, year, interest, principal, balance and what is still due, each with its picture,
// from a schedule of 100000 at 9 % for 360 months.
struct Figure {
  const char* picture;
  float value;
};
constexpr std::array<Figure, 6> kRow = {{{" ####", 131.0f},
                                         {"#####", 2005.0f},
                                         {"  $ ###,###.##", 651.52f},
                                         {"   $ ###,###.##", 153.12f},
                                         {"   $##,###,###.##", 86716.05f},
                                         {"  $###,###,###.##", 185411.45f}}};

constexpr int kRows = 360;

// Formats the row's figures kRows times, each given to its picture as value(x) makes it.
[[gnu::noinline]] void pictureRowsWorkload(const std::vector<console::PictureSpec>& specs,
                                           console::PictureValue (*value)(float)) {
  for (int row = 0; row < kRows; ++row) {
    for (std::size_t i = 0; i < kRow.size(); ++i) {
      benchmark::DoNotOptimize(console::formatPicture(specs[i], value(kRow[i].value)));
    }
  }
}

void formatRows(benchmark::State& state, console::PictureValue (*value)(float)) {
  std::vector<console::PictureSpec> specs;
  for (const Figure& figure : kRow) specs.push_back(console::parsePicture(figure.picture));
  for (auto _ : state) pictureRowsWorkload(specs, value);
  state.SetItemsProcessed(state.iterations() * kRows);
}

console::PictureValue asSingle(float x) { return console::Single(x); }
console::PictureValue asExpansion(float x) { return console::decimalExpansion(x); }

void directRow(benchmark::State& s) { formatRows(s, asSingle); }
void digitPathRow(benchmark::State& s) { formatRows(s, asExpansion); }
BENCHMARK(directRow);
BENCHMARK(digitPathRow);

}  // namespace

BENCHMARK_MAIN();
