// The one way back to LOANTAB's main menu, for every screen below it.
#pragma once

#include "console/console.hpp"

namespace loantab {

/// Thrown to go back to the main menu; run() catches it and shows the menu afresh.
struct BackToMenu {};
/// Abandons whatever is in progress and goes back to the main menu (never returns).
[[noreturn]] void restartAtMenu();

/// Empties the type-ahead queue without waiting.
void dropWaitingKeys(console::Console& console);

}  // namespace loantab
