// Interest rates as the programs take them: entered as an annual percentage, worked with as the
// rate of one month.
#pragma once

#include "console/number.hpp"

namespace console {

/// An annual percentage over this is the monthly rate: 12 months of 100 percent.
constexpr int kPercentMonthsPerYear = 12 * 100;

/// The monthly rate of an annual percentage, in extended precision (raising as divide does).
inline Ext monthlyRateOf(Ext annualPercent) { return divide(annualPercent, kPercentMonthsPerYear); }

/// The annual percentage of a monthly rate, in extended precision.
inline Ext annualPercentOf(Ext monthlyRate) { return monthlyRate * kPercentMonthsPerYear; }

}  // namespace console
