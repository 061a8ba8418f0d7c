// LOANTAB: the command line, then the program on the real terminal with the printer named by LPT1.
#include "console/app/command_line.hpp"
#include "console/host/terminal_host.hpp"
#include "loantab/menu.hpp"

int main(int argc, char** argv) {
  static constexpr console::ProgramText kText{
      "loantab",
      "Shows the amortization schedule of a fixed-rate loan on the screen, or prints it\n"
      "in numbered pages on the printer named by the LPT1 environment variable.\n"};
  return console::runCommandLine(kText, argc, argv,
                                 [] { return console::runOnTerminal("LOANTAB", loantab::run); });
}
