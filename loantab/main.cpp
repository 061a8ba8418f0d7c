// LOANTAB on the real terminal, with the printer named by the LPT1 setting.
#include "console/host/terminal_host.hpp"
#include "loantab/menu.hpp"

int main() { return console::runOnTerminal("LOANTAB", loantab::run); }
