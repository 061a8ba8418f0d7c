// A request to end the program at once, made by a signal handler and read by every wait that must
// then give up (the key wait, a printer waiting for its device).
#pragma once

namespace console {

/// Records the stop and the signal that asked for it (not 0); the first request is kept.
/// Async-signal-safe.
void requestStop(int signal) noexcept;

/// The signal of the stop requested, 0 while none was.
int requestedStop() noexcept;

}  // namespace console
