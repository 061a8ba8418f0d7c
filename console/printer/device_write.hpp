// Writing printer bytes to a descriptor, and what each failure means for the program.
#pragma once

#include <string_view>

#include "console/errors.hpp"
#include "console/printer/printer_system.hpp"

namespace console {

/// How long a printer may take no byte at all before it is reported as timed out.
inline constexpr int kNoProgressMs = 10000;

/// The printer error for a failed write's errno: ENOSPC out of paper (27); EIO (off line or
/// a printer error), ENODEV (a USB printer switched off) and EPIPE (the reader is gone) a device
/// fault (25); anything else a device I/O error (57).
ErrorCode writeFailure(int error);

/// Sends all the bytes to the descriptor, which may be non-blocking, dropping from the front of
/// bytes what it takes: after a raise, bytes holds what was not sent. A descriptor that takes
/// nothing for kNoProgressMs, or a stop requested (requestStop), raises 24; a failed
/// write raises writeFailure(errno). EINTR is retried.
void sendBytes(PrinterSystem& system, int fd, std::string_view& bytes);

}  // namespace console
