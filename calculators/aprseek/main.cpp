// APRSEEK: the command line, then the program on the real terminal.
#include "calculators/aprseek/aprseek.hpp"
#include "console/app/command_line.hpp"
#include "console/host/terminal_host.hpp"

int main(int argc, char** argv) {
  static constexpr console::ProgramText kText{"aprseek", "Finds the annual interest rate that a loan's monthly payment implies.\n"};
  return console::runCommandLine(kText, argc, argv,
                                 [] { return console::runOnTerminal("APRSEEK", aprseek::run); });
}
