#include "calculators/quikpmt/quikpmt.hpp"

#include <array>
#include <optional>
#include <string>

#include "calculators/common/round.hpp"
#include "calculators/common/screen.hpp"
#include "console/cp437.hpp"
#include "console/rate.hpp"

namespace quikpmt {

using console::Ext;
using console::Single;

Payment computePayment(double amountEntry, double monthsEntry, double rateEntry) {
  const Single amount = amountEntry;
  const Single months = monthsEntry;
  Single rate = rateEntry;
  rate = console::monthlyRateOf(rate);
  const Single discount = console::power(1 + Ext(rate), -Ext(months));
  const Single annuity = 1 - Ext(discount);
  Single payment;
  if (annuity == 0 && 1 + Ext(rate) > 0) {
    // The rate is too small to move the discount off 1: the payment is its limit as the rate
    // goes to 0, the amount spread evenly over the months.
    payment = console::divide(amount, months);
  } else {
    const Single factor = console::divide(rate, annuity);
    payment = Ext(amount) * factor;
  }
  payment = calculators::roundHundredths(payment);
  Single interest = Ext(payment) * months - amount;
  interest = calculators::roundHundredths(interest);
  return {payment, interest};
}

std::optional<Payment> paymentFor(double amount, double months, double rate) {
  try {
    return computePayment(amount, months, rate);
  } catch (const console::ConsoleError&) {
    return std::nullopt;
  }
}

namespace {

using calculators::blankLine;
using calculators::line;
using console::Console;

const std::string kIndent(21, ' ');

void drawTitle(Console& console) {
  calculators::startScreen(console);
  blankLine(console);
  const std::array<std::string, 3> box = {
      calculators::boxEdge("╔", 36, "╗"),
      console::utf8ToCp437("║o    MONTHLY PAYMENT CALCULATOR    o║"),
      calculators::boxEdge("╚", 36, "╝"),
  };
  for (const std::string& row : box) {
    console.tabTo(22);
    line(console, row);
  }
  console.locate(6, 1);
  blankLine(console);
}

// Keys typed before a prompt is shown do not count as typing; a Ctrl+C among them still stops.
void discardWaitingKeys(Console& console) {
  console.checkBreak();
  console.discardKeys();
}

struct Terms {
  double amount, months, rate;
};

// The three entries; nothing when one of them is the quit letter or 0.
std::optional<Terms> askTerms(Console& console) {
  const std::array<std::string, 3> prompts = {
      console::utf8ToCp437(kIndent + "≡ Amount Financed" + std::string(8, ' ') + "$  "),
      console::utf8ToCp437(kIndent + "≡ Time In Months" + std::string(12, ' ')),
      console::utf8ToCp437(kIndent + "≡ Annual Percentage Rate" + std::string(4, ' ')),
  };
  std::array<double, 3> values{};
  for (std::size_t i = 0; i < prompts.size(); ++i) {
    discardWaitingKeys(console);
    const calculators::Entry entry = calculators::askNumber(console, prompts[i]);
    if (entry.isQuitLetter() || entry.storesAsZero()) return std::nullopt;
    values[i] = entry.value;
  }
  return Terms{values[0], values[1], values[2]};
}

void showResult(Console& console, const Terms& terms) {
  // Terms that give no payment get a message in place of the two result rows.
  const std::optional<Payment> result = paymentFor(terms.amount, terms.months, terms.rate);
  console.checkBreak();
  blankLine(console);
  if (result) {
    console.printText(console::utf8ToCp437(kIndent + "» MONTHLY PAYMENT IS:  $"));
    line(console, console::PrintItem::number(result->payment));
    blankLine(console);
    console.printText(
        console::utf8ToCp437(kIndent + "» TOTAL INTEREST IS:" + std::string(8, ' ') + "$"));
    line(console, console::PrintItem::number(result->interest));
  } else {
    line(console, console::utf8ToCp437(kIndent + "» " + kNoPayment));
    blankLine(console);
    blankLine(console);
  }
  blankLine(console);
  blankLine(console);
  line(console, std::string(27, ' ') + "Press SPACE BAR to run again");
  line(console, std::string(31, ' ') + "Press ENTER to end");
}

}  // namespace

void run(Console& console) {
  do {
    drawTitle(console);
    const std::optional<Terms> terms = askTerms(console);
    if (!terms) break;
    showResult(console, *terms);
  } while (calculators::awaitKey(console) == console::keys::space);
  console.clearAll();
}

}  // namespace quikpmt
