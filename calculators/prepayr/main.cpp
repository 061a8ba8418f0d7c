// PREPAYR: the command line, then the program on the real terminal.
#include "calculators/prepayr/prepayr.hpp"
#include "console/app/command_line.hpp"
#include "console/host/terminal_host.hpp"

int main(int argc, char** argv) {
  static constexpr console::ProgramText kText{"prepayr", "Shows the rule of 78's rebate of interest on a loan paid off early.\n"};
  return console::runCommandLine(kText, argc, argv,
                                 [] { return console::runOnTerminal("PREPAYR", prepayr::run); });
}
