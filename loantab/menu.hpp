// LOANTAB's entry and main menu, and the one way back to the menu.
#pragma once

#include "console/console.hpp"

namespace loantab {

/// LOANTAB's entry: forces the capitals rule, then runs the menu until the program ends.
void run(console::Console& console);

/// Thrown to go back to the main menu; run() catches it and shows the menu afresh.
struct BackToMenu {};
/// Abandons whatever is in progress and goes back to the main menu (never returns).
[[noreturn]] void restartAtMenu();

/// Empties the type-ahead queue without waiting.
void flushKeys(console::Console& console);

}  // namespace loantab
