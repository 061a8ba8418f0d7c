// Rounding to cents, shared by the three calculators.
#pragma once

#include "console/number.hpp"

namespace calculators {

/// floor(x * 100 + 0.5) / 100, worked out in extended precision and stored as a single: a value
/// exactly halfway between two cents goes up, negative values too.
console::Single roundHundredths(console::Ext x);

}  // namespace calculators
