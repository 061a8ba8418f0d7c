// The host's pacing between quick steps: frames held a few ms at most from the first one held,
// and looks for keys that poll the terminal at most once a millisecond.
#include "console/host/pacing.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace console {
namespace {

// Each step asks for a frame at its time (microseconds) and the host paints it unless held;
// "painted" marks a frame painted for another reason (before a wait).
struct FrameStep {
  std::int64_t atUs;
  bool paintedBefore;
  bool held;
};

TEST(PacingTest, HeldFramesAreNeverMoreThanTheHoldBehind) {
  const struct {
    const char* name;
    std::vector<FrameStep> steps;
  } cases[] = {
      // After a long wait the first frame is held as well: the burst shows as its last frame.
      {"a burst after a wait", {{50000, false, true}, {50300, false, true}, {53999, false, true}}},
      {"a long run paints each hold's end",
       {{0, false, true},
        {3999, false, true},
        {4000, false, false},
        {4100, false, true},
        {8099, false, true},
        {8100, false, false}}},
      {"a frame painted before a wait starts the next hold afresh",
       {{0, false, true}, {3000, true, true}, {6999, false, true}, {7000, false, false}}},
  };
  for (const auto& c : cases) {
    FramePacing pacing;
    for (const FrameStep& step : c.steps) {
      if (step.paintedBefore) pacing.painted();
      const bool held = pacing.mayHold(step.atUs);
      EXPECT_EQ(held, step.held) << c.name << " at " << step.atUs;
      if (!held) pacing.painted();
    }
  }
}

TEST(PacingTest, LooksPollAtMostOnceAMillisecond) {
  LookPacing looks;
  EXPECT_TRUE(looks.due(0)) << "the first look polls";
  looks.polled(10000);
  const struct {
    std::int64_t atUs;
    bool due;
  } cases[] = {{10000, false}, {10999, false}, {11000, true}, {50000, true}};
  for (const auto& c : cases) EXPECT_EQ(looks.due(c.atUs), c.due) << c.atUs;
}

}  // namespace
}  // namespace console
