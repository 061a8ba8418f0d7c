// The two rules of LOANTAB's screens and printout, in code page 437: the single line of the
// instructions and the column heads, and the 80-column double line of the summary and the echo.
#pragma once

#include <string>

namespace loantab {

/// n single-line rule characters "─".
std::string rule(int n);
/// 80 double-line characters "═", a whole line.
const std::string& doubleLine();

}  // namespace loantab
