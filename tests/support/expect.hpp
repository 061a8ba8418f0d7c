// Expectations shared by the tests: exact errors, screen rows compared by row number, and a run
// that still waits for a key. They
// live in namespace console, so a call with a Snapshot finds them from any test namespace.
// Rows count from 1.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.hpp"
#include "console/errors.hpp"
#include "console/headless/headless_host.hpp"
#include "tests/support/printed_lines.hpp"

namespace console {

/// Expects f to raise exactly the error want.
template <class F>
void expectError(F&& f, ErrorCode want) {
  try {
    f();
    ADD_FAILURE() << "no error raised; expected " << static_cast<int>(want);
  } catch (const ConsoleError& e) {
    EXPECT_EQ(static_cast<int>(e.code()), static_cast<int>(want)) << e.what();
  }
}

/// Compares the named rows only, naming the row of every mismatch. Each text is UTF-8; one
/// shorter than 80 columns means the rest of the row is blank.
void expectRows(const Snapshot& snapshot, const std::vector<std::pair<int, std::string>>& rows);

/// Success when a run's result says the program still waited for a key as the script ran out,
/// for EXPECT_TRUE / ASSERT_TRUE; a program that ended fails with its exit status.
inline ::testing::AssertionResult waitingForKey(const std::optional<int>& status) {
  if (!status) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the program ended with status " << *status << " instead of waiting for a key";
}

/// The screen model of a console as a snapshot, for tests that drive the console directly.
Snapshot snapshotOf(const Console& console);

}  // namespace console
