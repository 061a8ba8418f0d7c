// Expectations shared by the tests.
#include "tests/support/expect.hpp"

#include <algorithm>

#include "console/cp437.hpp"

namespace console {

void expectRows(const Snapshot& snapshot, const std::vector<std::pair<int, std::string>>& rows) {
  for (const auto& [row, text] : rows) {
    // Padded in code page 437, so that a glyph counts as one column.
    std::string codes = utf8ToCp437(text);
    if (codes.size() > static_cast<std::size_t>(kColumns)) {
      ADD_FAILURE() << "row " << row << ": the expected text is longer than 80 columns";
      continue;
    }
    codes.resize(kColumns, ' ');
    EXPECT_EQ(snapshot.rowText(row), cp437ToUtf8(codes)) << "row " << row;
  }
}

Snapshot snapshotOf(const Console& console) {
  const Screen& screen = console.screen();
  Snapshot snapshot;
  snapshot.cells = screen.cells();
  snapshot.cursorRow = screen.cursorRow();
  snapshot.cursorColumn = std::min(screen.cursorColumn(), kColumns);
  return snapshot;
}

}  // namespace console
