// Rules drawn by repeating one code page 437 glyph.
#include "loantab/rules.hpp"

#include <string_view>

#include "console/cp437.hpp"

namespace loantab {

namespace {

std::string repeated(std::string_view glyph, int n) {
  const std::string code = console::utf8ToCp437(glyph);
  std::string text;
  for (int i = 0; i < n; ++i) text += code;
  return text;
}

}  // namespace

std::string rule(int n) { return repeated("─", n); }

const std::string& doubleLine() {
  static const std::string line = repeated("═", 80);
  return line;
}

}  // namespace loantab
