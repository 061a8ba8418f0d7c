// The small terminal's view of the screen and its notice.
#include "console/host/small_terminal.hpp"

#include <algorithm>
#include <sstream>

namespace console {

bool screenFits(int height, int width) { return width >= kColumns && height >= kRows - 1; }

std::optional<int> firstShownRow(int height, int width, const ScreenView& view) {
  if (!screenFits(height, width)) return std::nullopt;
  if (height >= kRows) return 1;
  const bool cursorOnLastRow = view.cursorVisible && view.cursorRow == kRows;
  return lastRowHasText(view.cells) || cursorOnLastRow ? 2 : 1;
}

bool lastRowHasText(const Cells& cells) {
  for (int column = 0; column < kColumns; ++column) {
    const std::uint8_t code = cells[cellIndex(kRows, column + 1)].code;
    if (code != ' ' && code != 0 && code != 255) return true;  // 0 and 255 show as blanks too
  }
  return false;
}

std::vector<std::string> smallTerminalNotice(int width, int height) {
  // The size is kept on one line: its blanks are marked unbreakable until the lines are made.
  constexpr char kKeep = '\x1f';
  const std::string text = "This program needs a terminal of 80 columns and 25 rows; this one is " +
                           std::to_string(width) + kKeep + 'x' + kKeep + std::to_string(height) +
                           ". Make the window larger, or press Ctrl+C to end.";
  const std::size_t limit = width > 0 ? static_cast<std::size_t>(width) : 1;
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word;
  std::string line;
  while (words >> word) {
    if (!line.empty() && line.size() + 1 + word.size() > limit) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    // Only a word longer than the whole width is broken.
    while (line.size() > limit) {
      lines.push_back(line.substr(0, limit));
      line.erase(0, limit);
    }
  }
  if (!line.empty()) lines.push_back(line);
  for (std::string& made : lines) std::replace(made.begin(), made.end(), kKeep, ' ');
  return lines;
}

}  // namespace console
