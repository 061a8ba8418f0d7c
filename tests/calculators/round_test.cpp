// Rounding to cents: halves up on the stored value, worked in extended precision.
#include "calculators/common/round.hpp"

#include <gtest/gtest.h>

namespace calculators {
namespace {

TEST(RoundHundredthsTest, RoundsHalfUpOnTheStoredValue) {
  struct Case {
    float stored;
    float rounded;
  };
  const Case cases[] = {
      {29.375f, 29.38f},    // an exact half goes up
      {0.125f, 0.13f},      //
      {-0.125f, -0.12f},    // up is towards plus infinity for negatives too
      {-29.375f, -29.37f},  //
      {2.675f, 2.67f},      // stored as 2.67499995: below the half
      {1.005f, 1.0f},       // stored as 1.00499999; a single x 100 would round to 100.5 first
      {853.776f, 853.78f},  //
      {0.0f, 0.0f},         //
      {-0.004f, 0.0f},      //
      {105.5f, 105.5f},     //
  };
  for (const Case& c : cases) {
    EXPECT_EQ(roundHundredths(console::Single(c.stored)).value(), c.rounded) << c.stored;
  }
}

}  // namespace
}  // namespace calculators
