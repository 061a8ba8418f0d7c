// aprseek AMOUNT PAYMENT MONTHS: the annual rate, or the answer the screen shows in its place;
// aprseek --actuarial: the annual percentage rate of real dates and payments.
#include "calculators/aprseek/command.hpp"

#include <string>

#include "calculators/aprseek/actuarial_command.hpp"
#include "calculators/aprseek/aprseek.hpp"
#include "calculators/common/command.hpp"
#include "console/picture.hpp"

namespace aprseek {

namespace {

// Joins the shared format option and the actuarial form's options into one list. The option names
// in the second form of commandLine refer to entries of this list.
std::vector<console::OptionSpec> options() {
  std::vector<console::OptionSpec> all{calculators::formatOption()};
  const std::vector<console::OptionSpec>& actuarial = actuarialOptions();
  all.insert(all.end(), actuarial.begin(), actuarial.end());
  return all;
}

}  // namespace

// The text is a function static, built on the first call and kept to the end of the program, so
// the returned reference stays valid.
const console::ProgramText& commandLine() {
  static const console::ProgramText text{
      "aprseek",
      "Finds the annual interest rate that a loan's monthly payment implies.\n",
      options(),
      {{"", {"AMOUNT", "PAYMENT", "MONTHS"}, {"format"}},
       {"actuarial",
        {"AMOUNT", "PAYMENT", "COUNT"},
        {"actuarial", "advanced", "first", "first-payment", "final-payment", "period", "disclosed",
         "format"}}},
      "With AMOUNT PAYMENT MONTHS the rate, or the answer given in its place (a payment\n"
      "too small, a rate out of range), is written to standard output with no terminal.\n"
      "With --actuarial the annual percentage rate of AMOUNT advanced at once and repaid\n"
      "by COUNT payments of PAYMENT, one unit period apart, on the loan's real dates.\n"};
  return text;
}

int runCommand(const console::Arguments& arguments, console::CommandIo& io) {
  // The plain form has an empty key. The actuarial form is handed over before any operand is read
  // here, so runActuarial receives the arguments untouched.
  if (arguments.form->key == "actuarial") return runActuarial(arguments, io);
  // Passing false lets an operand of 0 through, so answerFor decides what zero entries come to.
  // The refusal is already on stderr when nothing comes back.
  const auto values = calculators::takeOperands("aprseek", arguments, io, false);
  if (!values) return console::kUsageStatus;
  const Answer answer = answerFor((*values)[0], (*values)[1], (*values)[2]);
  switch (answer.outcome) {
    case Outcome::rate: {
      // The picture pads to a fixed width, so 7.5 comes out as " 7.50" and the leading space is
      // cut off to leave "7.50". Two places before the point are enough because findRate gives no
      // rate above 50.
      const std::string rate = console::formatPicture("##.##", answer.rate);
      return calculators::writeResults(arguments, io,
                                       {{"rate", rate.substr(rate.find_first_not_of(' '))}});
    }
    case Outcome::tooSmall: {
      // The three rows of the screen become one line, for example "MONTHLY PAYMENT TOO SMALL TO
      // PAY OFF LOAN IN 12 MONTHS."
      const std::string message = std::string(kTooSmall) + " " + kPayOffIn + " " +
                                  calculators::shownNumber(answer.months) + " " + kMonthsEnd;
      // The rate without a figure leaves no line in text form but appears as null in JSON, so the
      // rate key is present there in this case too.
      return calculators::writeResults(arguments, io, {{"rate", {}}, {"answer", message, true}});
    }
    case Outcome::outOfRange:
      return calculators::writeResults(arguments, io,
                                       {{"rate", {}}, {"answer", std::string(kOutOfRange), true}});
    // Leaves the switch for the refusal below: stderr and the usage status, whereas the too-small
    // and out-of-range answers are results on standard output with status 0.
    case Outcome::noRate:
      break;
  }
  return calculators::refuse(io, "aprseek", kNoRate);
}

}  // namespace aprseek
