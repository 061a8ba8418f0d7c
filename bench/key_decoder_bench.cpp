// The key decoder on a paste of Esc [ and n digits, as a terminal delivers it: the time per
// input stays the same as n grows (the sequence is ended at 32 bytes, the digits after it are
// keys of their own), so the whole decoding is linear in n.
#include <benchmark/benchmark.h>

#include <vector>

#include "console/host/key_decoder.hpp"

namespace {

class PasteSource : public console::InputSource {
 public:
  explicit PasteSource(const std::vector<console::TerminalInput>& inputs) : inputs_(inputs) {}
  std::optional<console::TerminalInput> waiting() override {
    if (next_ == inputs_.size()) return std::nullopt;
    return inputs_[next_++];
  }
  void giveBack(const console::TerminalInput&) override { --next_; }

 private:
  const std::vector<console::TerminalInput>& inputs_;
  std::size_t next_ = 0;
};

void escapePaste(benchmark::State& state) {
  std::vector<console::TerminalInput> inputs = {{false, U'\x1b', {}}, {false, U'[', {}}};
  inputs.resize(static_cast<std::size_t>(state.range(0)) + 2, {false, U'0', {}});
  std::size_t keys = 0;
  for (auto _ : state) {
    PasteSource source(inputs);
    keys = 0;
    while (const std::optional<console::TerminalInput> input = source.waiting()) {
      if (console::decodeKey(*input, source, false)) ++keys;
    }
    benchmark::DoNotOptimize(keys);
  }
  state.counters["keys"] = static_cast<double>(keys);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(escapePaste)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

}  // namespace
BENCHMARK_MAIN();
