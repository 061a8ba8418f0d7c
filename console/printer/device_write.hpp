// Writing printer bytes to a descriptor, and what each failure means for the program.
#pragma once

#include <functional>
#include <string_view>

#include "console/errors.hpp"
#include "console/printer/printer_system.hpp"

namespace console {

/// How long a printer may take no byte at all before it is reported as timed out.
inline constexpr int kNoProgressMs = 10000;
/// How often a wait for a printer to take its bytes, or for a command to end, looks again.
inline constexpr int kPollMs = 10;

/// The printer error for a failed write's errno: ENOSPC out of paper (27); EIO (off line or
/// a printer error), ENODEV (a USB printer switched off) and EPIPE (the reader is gone) a device
/// fault (25); anything else a device I/O error (57).
ErrorCode writeFailure(int error);

/// Sends all the bytes to the descriptor, which may be non-blocking, dropping from the front of
/// bytes what it takes: after a raise, bytes holds what was not sent. A descriptor that takes
/// nothing for kNoProgressMs, or a stop requested (requestStop), raises 24; a failed
/// write raises writeFailure(errno). EINTR is retried.
void sendBytes(PrinterSystem& system, int fd, std::string_view& bytes);

/// Waits until the reader of the pipe fd has taken every byte in it; progress is the pipe
/// emptying. False as soon as gone() says the reader has left with bytes unread. Raises 24 when
/// the reader takes nothing for kNoProgressMs, or at a stop request.
bool waitDrained(PrinterSystem& system, int fd, const std::function<bool()>& gone);

}  // namespace console
