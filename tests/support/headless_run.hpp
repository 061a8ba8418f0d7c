// A console on the headless host and the in-memory printer, and a program run on it that ends
// when the key script is used up, so that a test can look at the screen where the program waited.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "console/console.hpp"
#include "console/host/headless_host.hpp"
#include "console/printer/memory_printer.hpp"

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

/// Success when a run's result says the program still waited for a key as the script ran out,
/// for EXPECT_TRUE / ASSERT_TRUE; a program that ended fails with its exit status.
inline ::testing::AssertionResult waitingForKey(const std::optional<int>& status) {
  if (!status) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the program ended with status " << *status
                                       << " instead of waiting for a key";
}

}  // namespace console
