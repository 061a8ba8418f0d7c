// PREPAYR: the command line; with no argument the program on the real terminal.
#include "calculators/prepayr/command.hpp"
#include "calculators/prepayr/prepayr.hpp"
#include "console/app/run_on_terminal.hpp"
#include "console/command_line/command_line.hpp"

int main(int argc, char** argv) {
  return console::runCommandLine(
      prepayr::commandLine(), argc, argv,
      [] { return console::runOnTerminal("PREPAYR", prepayr::run); }, prepayr::runCommand);
}
