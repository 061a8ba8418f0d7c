// aprseek AMOUNT PAYMENT MONTHS: the annual rate, or the answer the screen shows in its place.
#include "calculators/aprseek/command.hpp"

#include <string>

#include "calculators/aprseek/aprseek.hpp"
#include "calculators/common/command.hpp"
#include "console/picture.hpp"

namespace aprseek {

const console::ProgramText& commandLine() {
  static const console::ProgramText text{
      "aprseek",
      "Finds the annual interest rate that a loan's monthly payment implies.\n",
      {calculators::formatOption()},
      {{"", {"AMOUNT", "PAYMENT", "MONTHS"}, {"format"}}},
      "With AMOUNT PAYMENT MONTHS the rate, or the answer given in its place (a payment\n"
      "too small, a rate out of range), is written to standard output with no terminal.\n"};
  return text;
}

int runCommand(const console::Arguments& arguments, console::CommandIo& io) {
  const auto values = calculators::takeOperands("aprseek", arguments, io, false);
  if (!values) return console::kUsageStatus;
  const Answer answer = answerFor((*values)[0], (*values)[1], (*values)[2]);
  switch (answer.outcome) {
    case Outcome::rate: {
      const std::string rate = console::formatPicture("##.##", answer.rate);
      return calculators::writeResults(arguments, io,
                                       {{"rate", rate.substr(rate.find_first_not_of(' '))}});
    }
    case Outcome::tooSmall: {
      const std::string message = std::string(kTooSmall) + " " + kPayOffIn + " " +
                                  calculators::shownNumber(answer.months) + " " + kMonthsEnd;
      return calculators::writeResults(arguments, io, {{"rate", {}}, {"answer", message, true}});
    }
    case Outcome::outOfRange:
      return calculators::writeResults(arguments, io,
                                       {{"rate", {}}, {"answer", std::string(kOutOfRange), true}});
    case Outcome::noRate:
      break;
  }
  return calculators::refuse(io, "aprseek", kNoRate);
}

}  // namespace aprseek
