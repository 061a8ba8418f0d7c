// prepayr PAYMENTS PAYOFF-MONTH: the rule of 78's rebate percentage.
#include "calculators/prepayr/command.hpp"

#include "calculators/common/command.hpp"
#include "calculators/prepayr/prepayr.hpp"

namespace prepayr {

// Built on the first call and kept to the end of the program, so the reference stays valid.
const console::ProgramText& commandLine() {
  static const console::ProgramText text{
      "prepayr",
      "Shows the rule of 78's rebate of interest on a loan paid off early.\n",
      {calculators::formatOption()},
      {{"", {"PAYMENTS", "PAYOFF-MONTH"}, {"format"}}},
      "With PAYMENTS PAYOFF-MONTH the percentage of the total interest to rebate is\n"
      "written to standard output with no terminal.\n"};
  return text;
}

int runCommand(const console::Arguments& arguments, console::CommandIo& io) {
  // Zero is let through: 0 payments reach rebateFor, which reports them as Problem::noPayments.
  const auto values = calculators::takeOperands("prepayr", arguments, io, false);
  if (!values) return console::kUsageStatus;
  const Rebate rebate = rebateFor((*values)[0], (*values)[1]);
  // Both problems end as a refusal on stderr with the usage status, and nothing is written to
  // standard output.
  switch (rebate.problem) {
    case Problem::none:
      break;
    case Problem::noPayments:
      return calculators::refuse(io, "prepayr", kNoPaymentsMessage);
    case Problem::tooLarge:
      return calculators::refuse(io, "prepayr", kTooLargeMessage);
  }
  // With 12 payments and payoff month 6, the sums are 21 and 78, so the line written is 26.92.
  return calculators::writeResults(arguments, io,
                                   {{"percent", calculators::shownNumber(rebate.percent)}});
}

}  // namespace prepayr
