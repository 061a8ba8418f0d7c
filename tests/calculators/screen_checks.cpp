/*
 * Compares a headless snapshot with an expected screen, row by row. Expected colours start as the
 * common blue attribute everywhere, and the given spans are then painted over it, later ones on
 * top. The blank-screen check builds on the colour check, while two snapshots are compared
 * directly, without their cursors.
 */
#include "tests/calculators/screen_checks.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/expect.hpp"

namespace calculators {

namespace {

std::string hex(std::uint8_t attr) {
  // Room for two digits and the terminating null.
  char pair[3];
  std::snprintf(pair, sizeof pair, "%02X", attr);
  return pair;
}

}  // namespace

void expectColours(const console::Snapshot& snapshot, const std::vector<Span>& spans) {
  const auto index = [](int n) { return static_cast<std::size_t>(n); };
  // One extra entry lets rows be indexed from 1; entry 0 stays unused.
  std::vector<std::string> rows(index(console::kRows + 1));
  for (int row = 1; row <= console::kRows; ++row) {
    for (int column = 1; column <= console::kColumns; ++column) rows[index(row)] += hex(kOnBlue);
  }
  for (const Span& span : spans) {
    for (int column = span.first; column <= span.last; ++column) {
      // Each column takes two hex digits, so column 23 starts at offset 44.
      rows[index(span.row)].replace(index(2 * (column - 1)), 2, hex(span.attr));
    }
  }
  for (int row = 1; row <= console::kRows; ++row) {
    EXPECT_EQ(snapshot.rowAttrs(row), rows[index(row)]) << "colours of row " << row;
  }
}

void expectBlankBlue(const console::Snapshot& snapshot) {
  std::vector<std::pair<int, std::string>> blank;
  for (int row = 1; row <= console::kRows; ++row) blank.emplace_back(row, "");
  console::expectRows(snapshot, blank);
  expectColours(snapshot);
}

void expectSameScreen(const console::Snapshot& actual, const console::Snapshot& expected) {
  for (int row = 1; row <= console::kRows; ++row) {
    EXPECT_EQ(actual.rowText(row), expected.rowText(row)) << "row " << row;
    EXPECT_EQ(actual.rowAttrs(row), expected.rowAttrs(row)) << "colours of row " << row;
  }
}

}  // namespace calculators
