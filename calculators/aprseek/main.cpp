// APRSEEK: the command line; with no argument the program on the real terminal.
#include "calculators/aprseek/aprseek.hpp"
#include "calculators/aprseek/command.hpp"
#include "console/app/run_on_terminal.hpp"
#include "console/command_line/command_line.hpp"

int main(int argc, char** argv) {
  return console::runCommandLine(
      aprseek::commandLine(), argc, argv,
      [] { return console::runOnTerminal("APRSEEK", aprseek::run); }, aprseek::runCommand);
}
