// The 25 x 80 cells of the PC text screen, as the screen model keeps them and the hosts show them.
// Rows and columns count from 1; the cells are stored row-major from index 0.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace console {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

/// One screen cell: a code page 437 code and a PC attribute (bit 7 blink, bits 4-6 background,
/// bits 0-3 foreground).
struct Cell {
  std::uint8_t code = 32;
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

using Cells = std::array<Cell, kRows * kColumns>;  // row-major, row 1 first

/// For each row (at index row - 1), the row of an earlier state of the screen whose cells it
/// still holds unchanged, or 0 where it may have changed since. All 0 tells nothing.
using RowOrigins = std::array<std::int8_t, kRows>;

/// Every row holds its own cells.
inline constexpr RowOrigins kSameRows = [] {
  RowOrigins origins{};
  for (int row = 1; row <= kRows; ++row) {
    origins[static_cast<std::size_t>(row - 1)] = static_cast<std::int8_t>(row);
  }
  return origins;
}();

/// Where the cell of a row (1-25) and a column (1-80) is stored.
constexpr std::size_t cellIndex(int row, int column) {
  return static_cast<std::size_t>((row - 1) * kColumns + (column - 1));
}

}  // namespace console
