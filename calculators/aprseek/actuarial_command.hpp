// aprseek --actuarial: the annual percentage rate of a loan's real dates and payments, and whether
// a disclosed rate is accurate.
#pragma once

#include <optional>
#include <string>

#include "calculators/aprseek/actuarial.hpp"
#include "console/command_line/command_line.hpp"

namespace aprseek {

/// The options of the actuarial form, its key first.
const std::vector<console::OptionSpec>& actuarialOptions();

/// What the actuarial form's arguments ask for, or why they are refused.
struct ActuarialRequest {
  actuarial::Terms terms;
  std::optional<long double> disclosed;  // --disclosed, in points
  std::string refusal;                   // "" when taken; else names the argument
};

/// The terms of the arguments: money in dollars and cents above 0, COUNT a whole number from 1 to
/// kMostPayments, the dates real days with the first payment after the advance.
ActuarialRequest takeActuarial(const console::Arguments& arguments);

inline constexpr long kMostPayments = 10000;

/// The rate (two decimals in text, six in JSON) or the answer that no rate exists; with
/// --disclosed, whether that rate is accurate, and status 1 when it is not.
int runActuarial(const console::Arguments& arguments, console::CommandIo& io);

}  // namespace aprseek
