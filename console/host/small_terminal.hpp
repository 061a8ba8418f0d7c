// A terminal smaller than the 80 x 25 screen: which rows of the screen it shows, and the notice
// it shows instead when the screen does not fit. Rows count from 1.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/host.hpp"

namespace console {

/// Whether a terminal of this size shows the screen (else it shows the notice): 80 columns and
/// 24 rows at least.
bool screenFits(int height, int width);

/// The first screen row a terminal of this size shows of the cells and the cursor, or nothing
/// when it needs the notice. All 25 rows at 25 rows or more. At exactly 24 rows (and 80 columns
/// or more) rows 1 to 24, where the programs write, unless row 25 holds a character or the
/// visible cursor: then rows 2 to 25, so that nothing written or typed is hidden.
std::optional<int> firstShownRow(int height, int width, const Cells& cells, int cursorRow,
                                 bool cursorVisible);
/// The same from the cells of row 25.
std::optional<int> firstShownRow(int height, int width, const Cell* lastRow, int cursorRow,
                                 bool cursorVisible);

/// Whether the cells of row 25 hold anything but blanks.
bool lastRowHasText(const Cell* lastRow);

/// The notice for a terminal of width x height: the size needed and the size it is, and how to
/// end the program, wrapped between words. When it does not fit, as many of its first words as
/// fit before how to end; when not even that fits in whole words, as much of it as fits.
std::vector<std::string> smallTerminalNotice(int width, int height);

}  // namespace console
