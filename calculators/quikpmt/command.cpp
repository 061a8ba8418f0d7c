// quikpmt AMOUNT MONTHS RATE: the monthly payment and the total interest.
#include "calculators/quikpmt/command.hpp"

#include "calculators/common/command.hpp"
#include "calculators/quikpmt/quikpmt.hpp"

namespace quikpmt {

const console::ProgramText& commandLine() {
  static const console::ProgramText text{
      "quikpmt",
      "Shows the monthly payment and the total interest of a loan.\n",
      {calculators::formatOption()},
      {{"", {"AMOUNT", "MONTHS", "RATE"}, {"format"}}},
      "With AMOUNT MONTHS RATE (the annual percentage rate) the payment and the\n"
      "interest are written to standard output with no terminal.\n"};
  return text;
}

int runCommand(const console::Arguments& arguments, console::CommandIo& io) {
  // An entry of 0 ends the calculator at its prompt: it is no figure here either.
  const auto values = calculators::takeOperands("quikpmt", arguments, io, true);
  if (!values) return console::kUsageStatus;
  const std::optional<Payment> payment = paymentFor((*values)[0], (*values)[1], (*values)[2]);
  if (!payment) return calculators::refuse(io, "quikpmt", kNoPayment);
  return calculators::writeResults(arguments, io,
                                   {{"payment", calculators::shownNumber(payment->payment)},
                                    {"interest", calculators::shownNumber(payment->interest)}});
}

}  // namespace quikpmt
