// LOANTAB's one error handler.
#pragma once

#include "console/console.hpp"
#include "console/errors.hpp"

namespace loantab {

/// A printer fault shows the fault screen and resumes the failed output step, or ends the
/// program on "Q"; every other error gives up.
console::HandlerResult printerFaultHandler(console::Console& console, console::ErrorCode code);

}  // namespace loantab
