// The small terminal's view of the screen and its notice.
#include "console/host/small_terminal.hpp"

#include <algorithm>
#include <cstddef>
#include <sstream>

namespace console {

namespace {

// The fewest rows that show the screen: row 25 is shown instead of row 1 when it holds anything.
constexpr int kFewestRows = kRows - 1;

// The size is kept on one line: its blanks are marked unbreakable until the lines are made.
constexpr char kKeep = '\x1f';

std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The words wrapped between them into lines of at most `limit` characters; a word longer than
// that is broken when `breakLong`, else there are no lines.
std::optional<std::vector<std::string>> wrap(const std::vector<std::string>& words,
                                             std::size_t limit, bool breakLong) {
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& word : words) {
    if (word.size() > limit && !breakLong) return std::nullopt;
    if (!line.empty() && line.size() + 1 + word.size() > limit) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    while (line.size() > limit) {
      lines.push_back(line.substr(0, limit));
      line.erase(0, limit);
    }
  }
  if (!line.empty()) lines.push_back(line);
  for (std::string& made : lines) std::replace(made.begin(), made.end(), kKeep, ' ');
  return lines;
}

}  // namespace

bool screenFits(int height, int width) { return width >= kColumns && height >= kFewestRows; }

std::optional<int> firstShownRow(int height, int width, const Cells& cells, int cursorRow,
                                 bool cursorVisible) {
  return firstShownRow(height, width, &cells[cellIndex(kRows, 1)], cursorRow, cursorVisible);
}

std::optional<int> firstShownRow(int height, int width, const Cell* lastRow, int cursorRow,
                                 bool cursorVisible) {
  if (!screenFits(height, width)) return std::nullopt;
  if (height >= kRows) return 1;
  const bool cursorOnLastRow = cursorVisible && cursorRow == kRows;
  return lastRowHasText(lastRow) || cursorOnLastRow ? 2 : 1;
}

bool lastRowHasText(const Cell* lastRow) {
  for (int column = 0; column < kColumns; ++column) {
    const std::uint8_t code = lastRow[column].code;
    if (code != ' ' && code != 0 && code != 255) return true;  // 0 and 255 show as blanks too
  }
  return false;
}

std::vector<std::string> smallTerminalNotice(int width, int height) {
  if (width < 1 || height < 1) return {};
  const auto limit = static_cast<std::size_t>(width);
  const auto rows = static_cast<std::size_t>(height);
  const std::vector<std::string> why =
      wordsOf("This program needs a terminal of " + std::to_string(kColumns) + " columns and " +
              std::to_string(kFewestRows) + " rows; this one is " + std::to_string(width) + kKeep +
              'x' + kKeep + std::to_string(height) + ". Make the window larger.");
  const std::vector<std::string> howToEnd = wordsOf("Press Ctrl+C to end.");
  std::vector<std::string> words = why;
  words.insert(words.end(), howToEnd.begin(), howToEnd.end());
  if (const auto whole = wrap(words, limit, false); whole && whole->size() <= rows) return *whole;
  // Cut: as many of its first words as fit, then how to end on lines of its own.
  if (const auto end = wrap(howToEnd, limit, false); end && end->size() <= rows) {
    for (std::size_t kept = why.size(); kept-- > 0;) {
      words.assign(why.begin(), why.begin() + static_cast<std::ptrdiff_t>(kept));
      auto lines = wrap(words, limit, false);
      if (!lines || lines->size() + end->size() > rows) continue;
      lines->insert(lines->end(), end->begin(), end->end());
      return *lines;
    }
  }
  // Too small for how to end in whole words: as much of it as the terminal holds.
  std::vector<std::string> lines = *wrap(howToEnd, limit, true);
  lines.resize(std::min(lines.size(), rows));
  return lines;
}

}  // namespace console
