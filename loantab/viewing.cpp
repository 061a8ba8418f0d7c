// The schedule viewed on the screen: rows 1-6 hold the summary and the key hint (bright white on
// red), rows 7-9 the column heads and rows 10-24 the body that scrolls one schedule row per key
// (bright white on blue). Rows and columns count from 1.
#include "loantab/viewing.hpp"

#include "console/console.hpp"

namespace loantab {

using console::Console;
using console::Ext;
using console::ItemEnding;
using console::Key;
namespace keys = console::keys;

namespace {

constexpr int kText = 15;        // bright white
constexpr int kSummaryBack = 4;  // red
constexpr int kBodyBack = 9;     // shows as blue

// Waits for one of the keys the predicate accepts; every other key is dropped.
template <class Accept>
Key waitFor(Console& console, Accept accept) {
  Key key = console.waitKey();
  while (!accept(key)) key = console.waitKey();
  return key;
}

// A schedule too short to be worth a second look: m - n formed in extended precision.
bool isShortSchedule(const LoanTerms& terms) {
  const Ext n = terms.months;
  const Ext difference = Ext(terms.firstMonthNumber) - n;
  return difference >= 0 ? n <= 6 : n <= 9;
}

}  // namespace

void summaryWindow(Program& program) {
  Console& console = program.console;
  console.setViewWindow(1, 7);
  console.setColor(kText, kSummaryBack);
  console.clearAll();
}

void afterKeyHint(Program& program) { program.console.setViewWindow(7, 24); }

void headsWindow(Program& program) {
  Console& console = program.console;
  console.setViewWindow(7, 24);
  console.locate(7, 1);
  console.setColor(kText, kBodyBack);
  console.clearWindow();
}

void bodyWindow(Program& program) {
  program.console.setColor(kText, kBodyBack);
  program.console.setViewWindow(10, 24);
}

void rowKeyWait(Program& program) {
  // The blank and Enter write nothing; "Q" (capital only) leaves; any other key writes the row.
  const Key key =
      waitFor(program.console, [](const Key& k) { return k != keys::space && k != keys::enter; });
  if (key == "Q") restartAtMenu();
}

void typeAheadPoll(Program& program) {
  // An Enter typed ahead while the row was written leaves; any other waiting key is lost.
  if (program.console.pollKey() == keys::enter) restartAtMenu();
}

bool endPrompt(Program& program) {
  Console& console = program.console;
  if (isShortSchedule(program.terms)) {
    console.spaces(17);
    console.printText("End of data....Press return for input screen", ItemEnding::lineEnd);
    waitFor(console, [](const Key& k) { return k == keys::enter; });
    restartAtMenu();
  }
  console.printText("", ItemEnding::lineEnd);
  console.spaces(17);
  console.printText("Do you want to view the same data again - y/n ");
  const Key answer =
      waitFor(console, [](const Key& k) { return k == "y" || k == "Y" || k == "n" || k == "N"; });
  if (answer == "y" || answer == "Y") {
    console.clearWindow();
    return true;
  }
  console.clearAll();
  restartAtMenu();
}

}  // namespace loantab
