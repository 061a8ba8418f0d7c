// The stop request: one flag of the type a signal handler may write.
#include "console/stop_request.hpp"

#include <csignal>

namespace console {

namespace {
volatile std::sig_atomic_t stopSignal = 0;
}  // namespace

void requestStop(int signal) noexcept {
  if (stopSignal == 0) stopSignal = signal;
}

int requestedStop() noexcept { return stopSignal; }

}  // namespace console
