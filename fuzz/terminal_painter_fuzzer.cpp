// The painter on a model terminal: a random script of screen operations and frames, on a
// 16-colour terminal without background erase or an 8-colour one with it, at 25 or 24 lines.
// Property: the model shows every frame exactly (cells, colours, cursor), and the painter never
// sends a sequence the terminal does not know or lets it wrap.
#include <cstdio>
#include <cstdlib>

#include "tests/support/painter_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace console;
  static bool sixteenKnown = false;
  static bool eightKnown = false;
  static const TerminalCapabilities sixteen =
      TerminalCapabilities::ofType("tmux-256color", sixteenKnown);
  static const TerminalCapabilities eight = TerminalCapabilities::ofType("xterm", eightKnown);
  if (size < 1 || !sixteenKnown || !eightKnown) return 0;
  const bool useEight = (data[0] & 1) != 0;
  const int height = (data[0] & 2) != 0 ? 24 : 25;
  const std::string difference =
      checkPainter(useEight ? eight : sixteen, useEight ? ColourDepth::eight : ColourDepth::sixteen,
                   data + 1, size - 1, height);
  if (!difference.empty()) {
    std::fprintf(stderr, "%s\n", difference.c_str());
    std::abort();
  }
  return 0;
}
