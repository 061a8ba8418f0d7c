// The printer behind "LPT1:", chosen by the one setting LPT1.
#pragma once

#include <memory>

#include "console/printer_port.hpp"

namespace console {

/// unset (nullptr) or empty: the first writable raw printer device, else the default print queue
/// through lp, else no printer (68 on open); "PATH.pdf" (any case): each job written as that PDF
/// file, a page per sheet, replacing it once whole; "PATH": bytes appended to that file or
/// device; "|COMMAND": bytes piped into COMMAND run by /bin/sh, its own output discarded.
std::unique_ptr<PrinterPort> printerFromSetting(const char* lpt1);

}  // namespace console
