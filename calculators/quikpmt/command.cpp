// quikpmt AMOUNT MONTHS RATE: the monthly payment and the total interest, in the calculator's
// single precision or, with --arith exact, in exact cents.
#include "calculators/quikpmt/command.hpp"

#include <optional>
#include <string>

#include "calculators/common/command.hpp"
#include "calculators/quikpmt/quikpmt.hpp"
#include "console/exact/cents.hpp"
#include "console/line_entry.hpp"
#include "console/number_parse.hpp"

namespace quikpmt {

namespace {

using console::DecimalExpansion;
using console::exact::Cents;

// Turns the three operands into a payment and an interest and writes both as named results.
// commandLine describes the accepted form, and its operand order fixes the indices 0, 1 and 2 used
// below. runCommand has the operands checked first, then takes one of two ways: paymentFor in
// single precision, or runExact, which reads the operand text again and counts in cents. Each way
// ends in writeResults, or in refuse when there is no payment.
constexpr int kMostRatePlaces = 18;
constexpr std::size_t kMostMonths = 600;
// The largest single is below 10^39: an amount or a rate beyond it has no payment in either
// arithmetic.
constexpr int kMostAmountDigits = 39;

DecimalExpansion exactOperand(const console::Arguments& arguments, std::size_t index) {
  return console::parseExactNumber(console::inputItem(arguments.operands[index]).value_or(""));
}

// One index picks both the operand's name from the form and its typed text, so index 1 speaks of
// MONTHS.
std::string refusal(const console::Arguments& arguments, std::size_t index,
                    const std::string& message) {
  return std::string(arguments.form->operands[index]) + " " +
         console::quotedArgument(arguments.operands[index]) + ": " + message;
}

// Cents as the screen shows a number: no trailing zeros, no 0 before the point ("105.5", ".5").
std::string shownCents(const Cents& cents) {
  // The sign comes off first because division drops it for small amounts: -50 / 100 is 0, yet the
  // text must be "-.5".
  const bool negative = cents < 0;
  const Cents size = negative ? Cents(-cents) : cents;
  std::string text = Cents(size / 100) == 0 ? "" : Cents(size / 100).str();
  const auto hundredths = static_cast<int>(size % 100);
  if (hundredths != 0) {
    // The tenths digit is written even when it is 0, so 5 cents give ".05", while 50 cents stop at
    // ".5".
    text += '.' + std::to_string(hundredths / 10);
    if (hundredths % 10 != 0) text += std::to_string(hundredths % 10);
  }
  if (text.empty()) text = "0";
  return negative ? "-" + text : text;
}

// The payment and interest in exact cents, or why the operands give none.
int runExact(const console::Arguments& arguments, console::CommandIo& io) {
  const DecimalExpansion amount = exactOperand(arguments, 0);
  const DecimalExpansion months = exactOperand(arguments, 1);
  const DecimalExpansion rate = exactOperand(arguments, 2);
  std::string refused;
  // The first check that fails picks the message. Digits plus exponent count the places before the
  // point: 123456 with exponent -2 is 1234.56 and has 6 - 2 = 4. The exponent of the months is
  // held to 0 to 2 before centsOf is called on them.
  if (amount.exponent < -2) {
    refused = refusal(arguments, 0, "exact cents take an amount in whole cents");
  } else if (static_cast<int>(amount.digits.size()) + amount.exponent > kMostAmountDigits) {
    refused = kNoPayment;
  } else if (months.negative || months.exponent < 0 || months.exponent > 2 ||
             console::exact::centsOf(months) > Cents(kMostMonths) * 100) {
    refused = refusal(arguments, 1,
                      "exact cents take whole months from 1 to " + std::to_string(kMostMonths));
  } else if (rate.exponent < -kMostRatePlaces) {
    refused = refusal(arguments, 2,
                      "exact cents take a rate of at most " + std::to_string(kMostRatePlaces) +
                          " decimal places");
  } else if (static_cast<int>(rate.digits.size()) + rate.exponent > kMostAmountDigits) {
    refused = kNoPayment;
  }
  if (!refused.empty()) return calculators::refuse(io, "quikpmt", refused);
  const Cents amountCents = console::exact::centsOf(amount);
  // centsOf counts months in hundredths too, so 360 months arrive as 36000 and are divided back;
  // the limit above keeps the cast in range.
  const auto count = static_cast<std::size_t>(console::exact::centsOf(months) / 100);
  const std::optional<Cents> payment =
      console::exact::levelPayment(amountCents, console::exact::monthlyRate(rate), count);
  if (!payment) return calculators::refuse(io, "quikpmt", kNoPayment);
  // Taken from the payment in whole cents: 12 payments of 10000 on 100000 leave 20000, shown as
  // "200".
  const Cents interest = *payment * count - amountCents;
  return calculators::writeResults(
      arguments, io, {{"payment", shownCents(*payment)}, {"interest", shownCents(interest)}});
}

}  // namespace

const console::ProgramText& commandLine() {
  static const console::ProgramText text{
      "quikpmt",
      "Shows the monthly payment and the total interest of a loan.\n",
      {calculators::formatOption(),
       {"arith", "legacy|exact", true,
        "the calculator's single-precision cents (default), or exact cents"}},
      {{"", {"AMOUNT", "MONTHS", "RATE"}, {"format", "arith"}}},
      "With AMOUNT MONTHS RATE (the annual percentage rate) the payment and the\n"
      "interest are written to standard output with no terminal.\n"};
  return text;
}

int runCommand(const console::Arguments& arguments, console::CommandIo& io) {
  // An entry of 0 ends the calculator at its prompt: it is no figure here either.
  const auto values = calculators::takeOperands("quikpmt", arguments, io, true);
  if (!values) return console::kUsageStatus;
  // Branches only after takeOperands, so both arithmetics refuse the same entries there.
  if (arguments.option("arith") == "exact") return runExact(arguments, io);
  const std::optional<Payment> payment = paymentFor((*values)[0], (*values)[1], (*values)[2]);
  if (!payment) return calculators::refuse(io, "quikpmt", kNoPayment);
  return calculators::writeResults(arguments, io,
                                   {{"payment", calculators::shownNumber(payment->payment)},
                                    {"interest", calculators::shownNumber(payment->interest)}});
}

}  // namespace quikpmt
