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

using Cells = std::array<Cell, kRows * kColumns>;  // 25 rows of 80, row 1 first where in order

/// For each row (at index row - 1), the row of the cells' storage that holds it.
using RowPlaces = std::array<std::uint8_t, kRows>;

/// Every row stored in its own place.
inline constexpr RowPlaces kRowsInPlace = [] {
  RowPlaces places{};
  for (int row = 0; row < kRows; ++row) {
    places[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(row);
  }
  return places;
}();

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
