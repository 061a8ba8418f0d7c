// Helpers shared by the tests: exact error expectations, screen rows compared by row number, and
// a program run on the headless host with the in-memory printer. Rows count from 1.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "console/console.hpp"
#include "console/errors.hpp"
#include "console/host/headless_host.hpp"
#include "console/printer/memory_printer.hpp"

namespace testsupport {

/// Expects f to raise exactly the error want.
template <class F>
void expectError(F&& f, console::ErrorCode want) {
  try {
    f();
    ADD_FAILURE() << "no error raised; expected " << static_cast<int>(want);
  } catch (const console::ConsoleError& e) {
    EXPECT_EQ(static_cast<int>(e.code()), static_cast<int>(want)) << e.what();
  }
}

/// One expected screen row: its number (1-25) and its text as UTF-8. A text shorter than 80
/// columns means the rest of the row is blank.
struct Row {
  int row;
  std::string text;
};

/// Compares the named rows only, naming the row of every mismatch.
void expectRows(const console::Snapshot& snapshot, std::initializer_list<Row> rows);

/// The screen model of a console as a snapshot, for tests that drive the console directly.
console::Snapshot snapshotOf(const console::Console& console);

/// A console on the headless host and the in-memory printer.
struct Machine {
  explicit Machine(std::string programName = "TEST") : console(host, printer, programName) {}

  /// Runs the entry through runProgram. The exit status, or nullopt when the program still
  /// waited for a key as the script ran out (exhausted then holds the host's report).
  std::optional<int> run(const std::function<void(console::Console&)>& entry);

  console::HeadlessHost host;
  console::MemoryPrinter printer;
  console::Console console;
  std::string exhausted;
};

}  // namespace testsupport
