// QUIKPMT: the command line; with no argument the program on the real terminal.
#include "calculators/quikpmt/command.hpp"
#include "calculators/quikpmt/quikpmt.hpp"
#include "console/app/run_on_terminal.hpp"
#include "console/command_line/command_line.hpp"

int main(int argc, char** argv) {
  return console::runCommandLine(
      quikpmt::commandLine(), argc, argv,
      [] { return console::runOnTerminal("QUIKPMT", quikpmt::run); }, quikpmt::runCommand);
}
