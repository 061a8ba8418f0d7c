// QUIKPMT: the command line, then the program on the real terminal.
#include "calculators/quikpmt/quikpmt.hpp"
#include "console/app/command_line.hpp"
#include "console/host/terminal_host.hpp"

int main(int argc, char** argv) {
  static constexpr console::ProgramText kText{"quikpmt", "Shows the monthly payment and the total interest of a loan.\n"};
  return console::runCommandLine(kText, argc, argv,
                                 [] { return console::runOnTerminal("QUIKPMT", quikpmt::run); });
}
