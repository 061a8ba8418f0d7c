// What the calculators' screen tests share: the colours of a screen that is bright white on blue
// apart from a few coloured spans, and the comparison of two whole screens. Rows and columns count
// from 1.
#pragma once

#include <cstdint>
#include <vector>

#include "console/headless/headless_host.hpp"

namespace calculators {

inline constexpr std::uint8_t kOnBlue = 0x1F;
inline constexpr std::uint8_t kOnGreen = 0x2F;
inline constexpr std::uint8_t kOnRed = 0x4F;
inline constexpr std::uint8_t kOnMagenta = 0x5F;

/// Columns first to last of one row in one attribute.
struct Span {
  int row, first, last;
  std::uint8_t attr;
};

/// Every cell is bright white on blue except the spans.
void expectColours(const console::Snapshot& snapshot, const std::vector<Span>& spans = {});

/// Every row blank, bright white on blue.
void expectBlankBlue(const console::Snapshot& snapshot);

/// The same text and colours on every row.
void expectSameScreen(const console::Snapshot& actual, const console::Snapshot& expected);

}  // namespace calculators
