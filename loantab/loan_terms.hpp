// The loan terms: what the entry fills in, as typed and as derived, and the twelve month names
// that the first payment's month is looked up in and the schedule rows are labelled with.
#pragma once

#include <array>
#include <string>

#include "console/number.hpp"

namespace loantab {

enum class Device { none, screen, printer };

/// One set of loan terms, as typed and derived.
struct LoanTerms {
  Device device = Device::none;
  std::string amountText;
  console::Single amount;
  console::Single annualRate;
  console::Single monthlyRate;
  console::Single months;
  std::string monthText;
  console::Single firstYear;
  console::Single firstMonthIndex;
  console::Single firstMonthNumber;
};

/// "JAN" to "DEC", index 0 to 11.
const std::array<std::string, 12>& monthNames();
/// Sets firstMonthIndex and firstMonthNumber from monthText; January when no name matches.
void lookUpFirstMonth(LoanTerms& terms);
/// Sets monthlyRate: the annual percentage divided by 1200, rounded once to a single.
void deriveMonthlyRate(LoanTerms& terms);

}  // namespace loantab
