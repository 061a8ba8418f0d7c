// Line entry on the headless host: the first byte picks the row where the prompt starts (the
// lower rows make the line scroll the window), the rest are keys, and Enter ends the entry.
// Properties: the line holds at most 255 characters, the screen shows exactly the returned line
// after the prompt (wrapped at column 80, moved up as the window scrolled) with blanks after it,
// and the cursor stays on the screen. Ctrl+C and Ctrl+Break end with the break instead.
#include <cstdint>
#include <string>

#include "console/headless/headless_run.hpp"
#include "console/program.hpp"
#include "fuzz/fuzz_keys.hpp"

namespace {

constexpr const char* kPrompt = "? ";

void checkScreen(const console::Screen& screen, int startRow, const std::string& shown) {
  for (std::size_t i = 0; i < shown.size() + console::kColumns; ++i) {
    const int row = startRow + static_cast<int>(i / console::kColumns);
    const int column = static_cast<int>(i % console::kColumns) + 1;
    if (i >= shown.size() && column == 1) break;        // the rest of the line's last row only
    if (row < 1 || row > console::kRows - 1) continue;  // scrolled off the top
    const std::uint8_t want = i < shown.size() ? static_cast<std::uint8_t>(shown[i]) : ' ';
    fuzz::check(screen.cell(row, column).code == want);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  console::HeadlessRun run;
  const int startRow = 1 + data[0] % (console::kRows - 1);
  run.console.locate(startRow, 1);
  fuzz::pressKeys(run.host, data + 1, size - 1);
  run.host.press("\r");
  const long scrollsBefore = run.console.screen().scrollCount();
  std::string line;
  try {
    line = run.console.readLine(kPrompt);
  } catch (const console::BreakStop&) {
    return 0;
  }
  const console::Screen& screen = run.console.screen();
  fuzz::check(line.size() <= 255);
  fuzz::check(screen.cursorRow() >= 1 && screen.cursorRow() <= console::kRows);
  fuzz::check(screen.cursorColumn() >= 1 && screen.cursorColumn() <= console::kColumns + 1);
  const int scrolls = static_cast<int>(screen.scrollCount() - scrollsBefore);
  checkScreen(screen, startRow - scrolls, kPrompt + line);
  return 0;
}
