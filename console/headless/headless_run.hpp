// A console on the headless host and the in-memory printer, and a program run on it that ends
// when the key script is used up, so that a test can look at the screen where the program waited.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "console/console.hpp"
#include "console/headless/headless_host.hpp"
#include "console/headless/memory_printer.hpp"

namespace console {

struct HeadlessRun {
  explicit HeadlessRun(std::string programName = "TEST") : console(host, printer, programName) {}

  /// Runs the entry through runProgram. The exit status, or nullopt when the program still
  /// waited for a key as the script ran out (exhausted then holds the host's report).
  std::optional<int> run(const std::function<void(Console&)>& entry);

  HeadlessHost host;
  MemoryPrinter printer;
  Console console;
  std::string exhausted;
};

}  // namespace console
