/*
 * Answers key waits by advancing a simulated clock.
 */
#include "console/quiet/quiet_host.hpp"

#include <algorithm>

namespace console {

std::optional<KeyEvent> QuietHost::nextKey(std::optional<std::int64_t> deadlineMs) {
  if (!deadlineMs) throw NoKeyToWaitFor();
  // A deadline already past must not turn the clock back.
  nowMs_ = std::max(nowMs_, *deadlineMs);
  return std::nullopt;
}

}  // namespace console
