// The instructions screen: advice on typing the loan terms, shown until a key is pressed.
#pragma once

#include "console/console.hpp"

namespace loantab {

/// Draws the screen in the window of rows 10-24, waits for any key, then goes back to the menu.
[[noreturn]] void showInstructions(console::Console& console);

}  // namespace loantab
