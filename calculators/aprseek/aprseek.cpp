/*
 * Finds a loan's annual rate by trial, computing the monthly payment at rising rates until it
 * reaches the one entered, and runs the screens around that search. answerFor is the way in to the
 * calculation: it stores the entries as Singles, rules out payments that cannot repay the loan,
 * searches, and turns a ConsoleError into a default Answer. run loops over title, entries, result
 * and closing key, with solve choosing the message for each outcome.
 */
#include "calculators/aprseek/aprseek.hpp"

#include <array>
#include <string>

#include "calculators/common/round.hpp"
#include "calculators/common/screen.hpp"
#include "console/cp437.hpp"
#include "console/rate.hpp"

namespace aprseek {

using console::Ext;
using console::Single;

Loan storeLoan(double amount, double payment, double months) {
  return {Single(amount), Single(payment), Single(months)};
}

// Equality passes: 12 payments of 100 repay 1200 exactly, and the search then ends at its first
// step, a rate that rounds to 0.
bool paymentTooSmall(const Loan& loan) { return Ext(loan.months) * loan.payment < loan.amount; }

// The level payment that repays the loan at this monthly rate. The rate must not be 0, where the
// divisor becomes 1 - 1.
Single paymentAt(const Loan& loan, Single monthlyRate) {
  return console::divide(Ext(loan.amount) * monthlyRate,
                         1 - console::power(1 + Ext(monthlyRate), -Ext(loan.months)));
}

std::optional<Single> findRate(const Loan& loan) {
  const Single step = 0.000001L;
  constexpr int kHighestTrial = 50;
  // Coarse: the first whole annual percentage whose payment reaches the entered one.
  Single trial = 1;
  Single rate;
  Single computed;
  for (;;) {
    // Trials 1 to 50 are computed; when 50 % still falls short there is no answer.
    if (trial > kHighestTrial) return std::nullopt;
    // Results go back into a Single between the steps while the arithmetic runs in Ext; merging
    // these lines could change the digits that come out.
    rate = trial;
    rate = console::monthlyRateOf(rate);
    computed = paymentAt(loan, rate);
    if (computed >= loan.payment) break;
    trial = trial + 1;
  }
  rate = Ext(trial) - 1;
  rate = console::monthlyRateOf(rate);
  // Makes the loop below take a step before it calls paymentAt. After a coarse trial of 1 the
  // starting rate is 0, which paymentAt cannot take.
  computed = 0;
  // Fine: up from the whole percentage below, in steps of the monthly rate.
  while (computed < loan.payment) {
    // A step is 0.0012 of a point a year, finer than the hundredths kept at the end. The loop ends
    // by about 833 steps, as the payment at the coarse trial already reached the entered one.
    rate = Ext(rate) + step;
    computed = paymentAt(loan, rate);
  }
  rate = console::annualPercentOf(rate);
  rate = calculators::roundHundredths(rate);
  return rate;
}

// beforeSearch may be empty. It is called only when a search follows, and inside the try, so a
// ConsoleError it raises also becomes the default Answer.
Answer answerFor(double amount, double payment, double months,
                 const std::function<void()>& beforeSearch) {
  try {
    const Loan loan = storeLoan(amount, payment, months);
    if (paymentTooSmall(loan)) return {Outcome::tooSmall, 0, loan.months};
    if (beforeSearch) beforeSearch();
    const std::optional<Single> rate = findRate(loan);
    if (!rate) return {Outcome::outOfRange, 0, loan.months};
    return {Outcome::rate, *rate, loan.months};
  } catch (const console::ConsoleError&) {
    return {};
  }
}

namespace {

using calculators::blankLine;
using calculators::kScreenColor;
using calculators::kTextColor;
using calculators::line;
using console::Console;

constexpr int kTitleColor = 12;   // shows as red
constexpr int kMessageColor = 5;  // magenta
constexpr int kResultColor = 2;   // green

void drawTitle(Console& console) {
  calculators::startScreen(console, 0);
  blankLine(console);
  // Box characters take several bytes in UTF-8, so rows are converted to CP437, where each is one
  // character. Inner widths must add up to 60, as in 25 + 7 + 28.
  const std::string blankRow = console::utf8ToCp437("║" + std::string(60, ' ') + "║");
  const std::array<std::string, 7> box = {
      calculators::boxEdge("╔", 60, "╗"),
      console::utf8ToCp437("║" + std::string(25, ' ') + "APRSEEK" + std::string(28, ' ') + "║"),
      console::utf8ToCp437("║" + std::string(18, ' ') + "INTEREST RATE CALCULATOR" +
                           std::string(18, ' ') + "║"),
      blankRow,
      blankRow,
      blankRow,
      calculators::boxEdge("╚", 60, "╝"),
  };
  for (std::size_t i = 0; i < box.size(); ++i) {
    console.setColor(kTextColor, kTitleColor);
    console.locate(2 + static_cast<int>(i), 11);
    line(console, box[i]);
  }
  console.setColor(kTextColor, kScreenColor);
  blankLine(console);
  blankLine(console);
}

struct Entries {
  double amount, payment, months;
};

// The three entries; nothing, on a cleared screen, when one of them is the quit letter.
std::optional<Entries> askEntries(Console& console) {
  const std::string indent(30, ' ');
  const std::array<std::string, 3> prompts = {
      indent + "AMOUNT OF LOAN   ",
      indent + "MONTHLY PAYMENT  ",
      indent + "NUMBER OF MONTHS  ",
  };
  std::array<double, 3> values{};
  for (std::size_t i = 0; i < prompts.size(); ++i) {
    const calculators::Entry entry = calculators::askNumber(console, prompts[i]);
    if (entry.isQuitLetter()) {
      console.clearAll();
      return std::nullopt;
    }
    values[i] = entry.value;
    // No blank line after the last entry: run adds it before solving.
    if (i + 1 < prompts.size()) blankLine(console);
  }
  // The order of the prompts has to match the order of the fields in Entries.
  return Entries{values[0], values[1], values[2]};
}

// A one-row message on row 20, bright white on magenta.
void showMessage(Console& console, int column, const std::string& text) {
  console.locate(20, column);
  console.setColor(kTextColor, kMessageColor);
  line(console, text);
  console.setColor(kTextColor, kScreenColor);
}

// The spaces around the texts are printed in the message colour and so form part of the block on
// rows 18 to 20.
void showTooSmall(Console& console, Single months) {
  console.setColor(kTextColor, kMessageColor);
  console.locate(18, 26);
  line(console, std::string("  ") + kTooSmall + "   ");
  console.locate(19, 26);
  console.printText(std::string("   ") + kPayOffIn + " ");
  console.printText(console::PrintItem::number(months));
  line(console, std::string(" ") + kMonthsEnd + "  ");
  console.locate(20, 26);
  line(console, "        PLEASE TRY AGAIN.        ");
  console.setColor(kTextColor, kScreenColor);
}

void showRate(Console& console, Single rate) {
  console.locate(20, 27);
  console.setColor(kTextColor, kResultColor);
  console.printText(" ANNUAL INTEREST RATE = ");
  // Two places before the point are enough, since the search goes no higher than 50 %.
  console.printText(console::PrintItem::pictured("##.##", rate));
  line(console, " %");
  console.setColor(kTextColor, kScreenColor);
}

// The search itself, or the message that stands for its result.
void solve(Console& console, const Entries& entries) {
  const Answer answer = answerFor(entries.amount, entries.payment, entries.months, [&] {
    const std::string indent(28, ' ');
    line(console, indent + "INTEREST RATE BEING ");
    line(console, indent + "CALCULATED.  PLEASE WAIT...");
  });
  switch (answer.outcome) {
    case Outcome::tooSmall:
      return showTooSmall(console, answer.months);
    case Outcome::rate:
      // checkBreak is called before the result is drawn in the two outcomes that follow a
      // completed search.
      console.checkBreak();
      return showRate(console, answer.rate);
    case Outcome::outOfRange:
      console.checkBreak();
      return showMessage(console, 24, std::string(" ") + kOutOfRange + " ");
    case Outcome::noRate:
      return showMessage(console, 22, std::string(" ") + kNoRate + " ");
  }
}

}  // namespace

void run(Console& console) {
  for (;;) {
    drawTitle(console);
    // The quit letter skips only the calculation; the closing prompt below still appears and
    // decides whether the program ends.
    if (const std::optional<Entries> entries = askEntries(console)) {
      blankLine(console);
      solve(console, *entries);
    }
    blankLine(console);
    line(console, std::string(27, ' ') + "PRESS SPACE BAR TO RUN AGAIN");
    line(console, std::string(33, ' ') + "PRESS ENTER TO END");
    const console::Key key = calculators::awaitKey(console);
    if (key == console::keys::space) {
      console.clearAll();
    } else if (key == console::keys::enter) {
      console.clearAll();
      console.locate(12, 35);
      line(console, "AU REVOIR");
      console.pause(2);
      console.checkBreak();
      return;
    } else {
      console.pollKey();  // one further waiting key goes with it
      return;
    }
  }
}

}  // namespace aprseek
