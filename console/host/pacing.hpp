// How often the terminal host does its costly things between quick steps (a frame painted, the
// terminal polled for keys), on a steady clock in microseconds.
#pragma once

#include <chrono>
#include <cstdint>

namespace console {

/// The steady clock in microseconds.
inline std::int64_t steadyNowUs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

/// Which frames asked for between quick steps reach the terminal. The first frame asked for
/// after one was painted is held, and so are those after it, until one comes a few milliseconds
/// after that first one: no one sees frames that close together, and the screen shown is never
/// further behind. The newest held frame is painted then, or sooner by the host (with its next
/// frame, before any wait).
class FramePacing {
 public:
  /// How long frames may be held, from the first one held.
  static constexpr std::int64_t kHeldFrameUs = 4000;

  /// Whether the frame asked for at nowUs may be held.
  bool mayHold(std::int64_t nowUs) {
    if (!holding_) heldSinceUs_ = nowUs;
    holding_ = true;
    return nowUs - heldSinceUs_ < kHeldFrameUs;
  }
  /// A frame was painted: the screen shown is the program's.
  void painted() { holding_ = false; }

 private:
  bool holding_ = false;
  std::int64_t heldSinceUs_ = 0;
};

/// Whether a look for keys between quick steps polls the terminal: not within a millisecond of
/// the last poll. Keys then wait that long at most to be seen (a person types no faster); a
/// signal, a change of size and the bytes read already are seen at once, as they need no poll.
class LookPacing {
 public:
  static constexpr std::int64_t kLookUs = 1000;

  /// Whether a look at nowUs polls.
  bool due(std::int64_t nowUs) const { return nowUs - polledUs_ >= kLookUs; }
  /// The terminal was polled, the poll returning at nowUs.
  void polled(std::int64_t nowUs) { polledUs_ = nowUs; }

 private:
  std::int64_t polledUs_ = -kLookUs;
};

}  // namespace console
