// The scroll region's end, counted for every end.
#include "console/host/scroll_region.hpp"

namespace console {

// With the region ending at end, lines top to end - shift show by the move and the lines below
// end by staying: counted as the end goes down, one line of each at a step.
int bestRegionEnd(LineMask stays, LineMask moves, int top, int bottom, int shift) {
  int best = 0;
  for (int line = top; line <= bottom; ++line) best += hasLine(stays, line) ? 1 : 0;
  int moved = 0;
  int stayed = best;
  for (int line = top; line < top + shift; ++line) stayed -= hasLine(stays, line) ? 1 : 0;
  int bestEnd = -1;
  for (int end = top + shift; end <= bottom; ++end) {
    moved += hasLine(moves, end - shift) ? 1 : 0;
    stayed -= hasLine(stays, end) ? 1 : 0;
    if (moved + stayed > best) {
      best = moved + stayed;
      bestEnd = end;
    }
  }
  return bestEnd;
}

}  // namespace console
