/*
 * Adds a half before flooring: 0.125 becomes 12.5, then 13, then 0.13.
 */
#include "calculators/common/round.hpp"

namespace calculators {

console::Single roundHundredths(console::Ext x) {
  return console::divide(console::floorExt(x * 100 + 0.5L), 100);
}

}  // namespace calculators
