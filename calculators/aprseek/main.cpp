#include "calculators/aprseek/aprseek.hpp"
#include "console/host/terminal_host.hpp"

int main() { return console::runOnTerminal("APRSEEK", aprseek::run); }
