// The screen habits the three calculators share: bright white on blue, one text a line, boxes drawn
// with the double rule, entries read as text and as number, and the wait at the run-again prompt.
// Rows and columns count from 1.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console.hpp"

namespace calculators {

/// The normal colours: bright white on blue (background 9 shows as 1).
inline constexpr int kTextColor = 15;
inline constexpr int kScreenColor = 9;

/// Clears, takes the normal colours and clears again: the whole screen blank and blue, the cursor
/// at row 1, column 1.
void startScreen(console::Console& console, std::optional<int> border = {});

/// Writes the item and ends the line.
void line(console::Console& console, const console::PrintItem& item);
/// An empty text with a line end: the cursor goes to column 1 of the next row.
void blankLine(console::Console& console);

/// A box's top or bottom edge in code page 437: the left corner, width double rules, the right
/// corner, the corners given as UTF-8 ("╔", "╗", "╚", "╝").
std::string boxEdge(std::string_view left, int width, std::string_view right);

/// One typed entry: the text as line entry returned it and the number read from it.
struct Entry {
  std::string text;
  double value = 0;

  /// The capital Q, compared as text; a small q is a number 0.
  bool isQuitLetter() const { return text == "Q"; }
  /// True when the value is 0 once stored as a single (an empty entry, a text without a number,
  /// or a value too small for a single).
  bool storesAsZero() const;
};

/// Asks for one number with line entry; the prompt is written as it stands.
Entry askNumber(console::Console& console, std::string_view prompt);

/// Waits at a run-again prompt for the next key (the first one typed ahead, if any). Ctrl+C there
/// stops the program as the break does.
console::Key awaitKey(console::Console& console);

}  // namespace calculators
