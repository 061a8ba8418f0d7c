// Which frames asked for between quick steps reach the terminal: one that comes less than a few
// milliseconds after the last frame painted is held (no one sees frames that close together), and
// the newest held frame is painted later (by the host: with its next frame, before a wait).
#pragma once

#include <chrono>
#include <cstdint>

namespace console {

class FramePacing {
 public:
  /// Frames this close to the last one painted are held.
  static constexpr std::int64_t kHeldFrameUs = 4000;

  /// Whether a frame asked for at nowUs (a steady clock, microseconds) may be held.
  bool mayHold(std::int64_t nowUs) const { return nowUs - paintedUs_ < kHeldFrameUs; }
  /// A frame was painted at nowUs.
  void painted(std::int64_t nowUs) { paintedUs_ = nowUs; }

  /// The steady clock in microseconds.
  static std::int64_t nowUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
  }

 private:
  std::int64_t paintedUs_ = 0;
};

}  // namespace console
