// Helpers shared by the tests.
#include "tests/support/test_support.hpp"

#include <algorithm>

#include "console/cp437.hpp"
#include "console/program.hpp"

namespace testsupport {

// Compares screen rows with expected text, takes snapshots from a console, and runs a program
// until it ends or its key script does.
void expectRows(const console::Snapshot& snapshot, std::initializer_list<Row> rows) {
  for (const Row& want : rows) {
    // Pad in code page 437, so that a glyph counts as one column.
    std::string codes = console::utf8ToCp437(want.text);
    // Checked before the resize, which would cut a longer text and could let it match.
    if (codes.size() > static_cast<std::size_t>(console::kColumns)) {
      ADD_FAILURE() << "row " << want.row << ": the expected text is longer than 80 columns";
      continue;
    }
    codes.resize(console::kColumns, ' ');
    EXPECT_EQ(snapshot.rowText(want.row), console::cp437ToUtf8(codes)) << "row " << want.row;
  }
}

console::Snapshot snapshotOf(const console::Console& console) {
  const console::Screen& screen = console.screen();
  console::Snapshot snapshot;
  snapshot.cells = screen.cells();
  snapshot.cursorRow = screen.cursorRow();
  // The screen's column can lie past the last one; the snapshot keeps it at 80.
  snapshot.cursorColumn = std::min(screen.cursorColumn(), console::kColumns);
  return snapshot;
}

std::optional<int> Machine::run(const std::function<void(console::Console&)>& entry) {
  try {
    return console::runProgram(console, entry);
  } catch (const console::ScriptExhausted& e) {
    exhausted = e.what();
    return std::nullopt;
  }
}

}  // namespace testsupport
