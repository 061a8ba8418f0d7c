#include "calculators/quikpmt/quikpmt.hpp"
#include "console/host/terminal_host.hpp"

int main() { return console::runOnTerminal("QUIKPMT", quikpmt::run); }
