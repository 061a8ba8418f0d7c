// LOANTAB's entry and main menu.
#pragma once

#include "console/console.hpp"
#include "loantab/back_to_menu.hpp"

namespace loantab {

/// LOANTAB's entry: forces the capitals rule, then runs the menu until the program ends.
void run(console::Console& console);

}  // namespace loantab
