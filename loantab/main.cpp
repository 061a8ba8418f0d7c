// LOANTAB: the command line; with no argument the program on the real terminal with the printer
// named by LPT1.
#include "console/app/run_on_terminal.hpp"
#include "console/command_line/command_line.hpp"
#include "loantab/command/command.hpp"
#include "loantab/menu.hpp"

int main(int argc, char** argv) {
  return console::runCommandLine(
      loantab::commandLine(), argc, argv,
      [] { return console::runOnTerminal("LOANTAB", loantab::run); }, loantab::runCommand);
}
