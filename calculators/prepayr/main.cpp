#include "calculators/prepayr/prepayr.hpp"
#include "console/host/terminal_host.hpp"

int main() { return console::runOnTerminal("PREPAYR", prepayr::run); }
