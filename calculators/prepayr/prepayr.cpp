/*
 * Works out the rule of 78's rebate and runs the screen program around it. The rebate is the sum
 * of the month numbers still remaining over the sum for the whole contract, as a percentage. run
 * draws the screen, asks for both entries, shows the rebate or a problem and waits for a key,
 * repeating until the user quits. Entries stay doubles until computeRebate stores them as singles,
 * and rebateFor turns the faults raised there into a problem value.
 */
#include "calculators/prepayr/prepayr.hpp"

#include <optional>
#include <string>

#include "calculators/common/round.hpp"
#include "calculators/common/screen.hpp"
#include "console/cp437.hpp"

namespace prepayr {

using console::Ext;
using console::Single;

// Adds by counting, so 12 gives 78, a fraction is ignored (2.5 gives 1 + 2 = 3), and anything
// below 1 gives 0. Each addition is stored as a single, so large sums carry rounding that a closed
// formula would not reproduce.
Single sumOfMonths(Single n) {
  Single sum = 0;
  // From 16777216 on, adding 1 rounds back to the same single and the loop would not end, so
  // callers check kCountLimit first.
  for (Single counter = 1; counter <= n; counter = Ext(counter) + 1) sum = Ext(sum) + counter;
  return sum;
}

Rebate computeRebate(double paymentsEntry, double payoffEntry) {
  const Single payments = paymentsEntry;
  const Single payoffMonth = payoffEntry;
  if (payments >= kCountLimit) return {0, Problem::tooLarge};
  const Single contractSum = sumOfMonths(payments);
  // Payments below 1, negative ones included, leave the sum at 0. Returning here keeps the
  // division below from dividing by 0.
  if (contractSum == 0) return {0, Problem::noPayments};
  // A payoff month equal to or past the last payment leaves 0 or less, which gives a rebate sum of
  // 0 and so 0 percent.
  const Single remaining = Ext(payments) - payoffMonth;
  // Needed although payments already passed the limit: a negative payoff month raises the
  // remaining count above payments.
  if (remaining >= kCountLimit) return {0, Problem::tooLarge};
  const Single rebateSum = sumOfMonths(remaining);
  // The fraction is stored as a single before it is multiplied, and the percent is stored again
  // before rounding. Merging these steps could change the last digit shown.
  const Single fraction = console::divide(rebateSum, contractSum);
  Single percent = Ext(fraction) * 100;
  percent = calculators::roundHundredths(percent);
  return {percent, Problem::none};
}

// Catches console::ConsoleError, such as the fault for an entry beyond the single range; other
// exceptions pass through.
Rebate rebateFor(double payments, double payoffMonth) {
  try {
    return computeRebate(payments, payoffMonth);
  } catch (const console::ConsoleError&) {
    return {0, Problem::tooLarge};
  }
}

namespace {

using calculators::blankLine;
using calculators::kScreenColor;
using calculators::kTextColor;
using calculators::line;
using console::Console;

constexpr int kResultColor = 2;   // green
constexpr int kProblemColor = 4;  // red

void drawScreen(Console& console) {
  calculators::startScreen(console);
  blankLine(console);
  console.spaces(29);
  line(console, "RULE OF 78'S CALCULATOR");
  blankLine(console);
  const std::string box[] = {
      calculators::boxEdge("╔", 46, "╗"),
      console::utf8ToCp437("║   Banks sometimes use the rule of 78's to    ║ "),
      console::utf8ToCp437("║  calculate the amount of interest to rebate  ║ "),
      console::utf8ToCp437("║        when a loan is paid off early.        ║ "),
      console::utf8ToCp437("║  This method is usually used for short-term  ║ "),
      console::utf8ToCp437("║  notes where the interest is the addon type. ║ "),
      calculators::boxEdge("╚", 46, "╝"),
  };
  for (const std::string& row : box) {
    console.spaces(16);
    line(console, row);
  }
  console.setColor(kTextColor, kScreenColor);
  blankLine(console);
}

// A two-row question whose answer is typed right after its second row.
calculators::Entry ask(Console& console, const char* firstRow, const char* secondRow) {
  console.spaces(22);
  line(console, firstRow);
  console.spaces(22);
  console.printText(secondRow);
  // The prompt is empty because the second row is already on the screen without a line end, which
  // leaves the cursor right after its dots.
  return calculators::askNumber(console, "");
}

struct Terms {
  double payments, payoffMonth;
};

// The two entries; nothing when one of them is the quit letter.
std::optional<Terms> askTerms(Console& console) {
  const calculators::Entry payments =
      ask(console, "NUMBER OF MONTHLY PAYMENTS", "SPECIFIED IN CONTRACT.............");
  // Quitting at the first question skips the second. The check uses the text, because the number
  // alone cannot tell Q from an entry of 0.
  if (payments.isQuitLetter()) return std::nullopt;
  blankLine(console);
  const calculators::Entry payoff =
      ask(console, "NUMBER FOR THE MONTH IN WHICH", "THE LOAN IS PAID OFF EARLY........");
  if (payoff.isQuitLetter()) return std::nullopt;
  return Terms{payments.value, payoff.value};
}

// In place of the result: what is wrong, bright white on red.
void showProblem(Console& console, int column, const char* text) {
  console.setColor(kTextColor, kProblemColor);
  console.locate(18, column);
  line(console, text);
  console.locate(20, 32);
  line(console, "PLEASE TRY AGAIN");
}

void showRebate(Console& console, const Terms& terms) {
  const Rebate rebate = rebateFor(terms.payments, terms.payoffMonth);
  // The sums may take millions of steps without looking at the keyboard, so a break made meanwhile
  // is acted on before anything is shown.
  console.checkBreak();
  switch (rebate.problem) {
    case Problem::none:
      console.setColor(kTextColor, kResultColor);
      console.locate(18, 23);
      console.printText(console::PrintItem::number(rebate.percent));
      line(console, "PERCENT OF THE TOTAL INTEREST");
      console.locate(20, 32);
      line(console, "SHOULD BE REBATED");
      break;
    case Problem::noPayments:
      showProblem(console, 23, kNoPaymentsMessage);
      break;
    case Problem::tooLarge:
      showProblem(console, 27, kTooLargeMessage);
      break;
  }
  // Restores the normal colours after the green or red of the result, so the run-again prompt is
  // not written in them.
  console.setColor(kTextColor, kScreenColor);
  blankLine(console);
}

// The run-again prompt: true for the space bar, false for Enter or Q; other keys are ignored.
bool runAgain(Console& console) {
  console.spaces(25);
  line(console, "PRESS SPACE BAR TO RUN AGAIN");
  console.spaces(29);
  line(console, "PRESS ENTER TO QUIT");
  for (;;) {
    const console::Key key = calculators::awaitKey(console);
    if (key == console::keys::space) return true;
    // The letter must be a capital Q, as at the entries; a small q is ignored and the wait goes
    // on.
    if (key == console::keys::enter || key == "Q") return false;
  }
}

void sayGoodbye(Console& console) {
  console.clearAll();
  console.locate(12, 33);
  line(console, "HASTA LA VISTA");
  console.pause(3);
  // Acts on a break made during the pause before the final clear.
  console.checkBreak();
  console.clearAll();
}

}  // namespace

// A quit at either question and a quit at the run-again prompt both leave the loop, so the goodbye
// screen is shown in either case. Each round redraws the screen from blank, which also removes the
// last result.
void run(Console& console) {
  for (;;) {
    drawScreen(console);
    const std::optional<Terms> terms = askTerms(console);
    if (!terms) break;
    showRebate(console, *terms);
    if (!runAgain(console)) break;
  }
  sayGoodbye(console);
}

}  // namespace prepayr
