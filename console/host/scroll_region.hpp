// The choice of a scroll region for a window of terminal lines (top to bottom, from 0) whose rows
// moved up by shift lines: the region runs from the window's top to the end chosen, the lines
// below the end stay as they are. A line counts when it then shows its row.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

#include "console/cells.hpp"

namespace console {

/// A set of terminal lines, bit n for line n.
using LineMask = std::uint32_t;
static_assert(kRows <= 32, "a mask holds every line");

constexpr bool hasLine(LineMask lines, int line) { return (lines >> line & 1U) != 0; }

/// The end that leaves the most lines showing their rows, the first of equals, or -1 when no
/// scroll leaves more of them than none: stays has the lines that show their rows as they are,
/// moves those whose line shift below does.
int bestRegionEnd(LineMask stays, LineMask moves, int top, int bottom, int shift);

/// The same choice, asking stays(line) only for the lines it needs. The ends from top + shift
/// down to the last end whose lines all move (a run) each gain the line that moves in and lose
/// the line they no longer leave, so the run's best is its first end below which every line of
/// it stays, and is as good as the run's last end; the ends below the run are counted from
/// there. The best beats no scroll when more lines of the run do not stay than shift less the
/// ends' gain over the run.
template <class Stays>
int regionEnd(LineMask moves, Stays stays, int top, int bottom, int shift) {
  const int run = std::countr_one(moves >> top);  // the lines from top on that move
  const int last = std::min(top + shift - 1 + run, bottom);
  if (last < top + shift) {
    LineMask stay = 0;
    for (int line = top; line <= bottom; ++line) stay |= LineMask{stays(line)} << line;
    return bestRegionEnd(stay, moves, top, bottom, shift);
  }
  int gain = 0;
  int bestGain = 0;
  int bestEnd = -1;
  for (int end = last + 1; end <= bottom; ++end) {
    gain += (hasLine(moves, end - shift) ? 1 : 0) - (stays(end) ? 1 : 0);
    if (gain > bestGain) {
      bestGain = gain;
      bestEnd = end;
    }
  }
  const int needed = shift - bestGain;
  int notStaying = 0;
  for (int line = last; line >= top && !(notStaying > needed && bestEnd >= 0); --line) {
    if (stays(line)) continue;
    ++notStaying;
    if (bestEnd < 0) bestEnd = line;  // above top + shift only where the scroll cannot win
  }
  return notStaying > needed ? bestEnd : -1;
}

}  // namespace console
