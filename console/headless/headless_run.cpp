// A program run on the headless host.
#include "console/headless/headless_run.hpp"

#include "console/program.hpp"

namespace console {

std::optional<int> HeadlessRun::run(const std::function<void(Console&)>& entry) {
  try {
    return runProgram(console, entry);
  } catch (const ScriptExhausted& e) {
    exhausted = e.what();
    return std::nullopt;
  }
}

}  // namespace console
