// The screen's part of a viewed schedule: rows 1-6 hold the summary and the key hint (bright white
// on red), rows 7-9 the column heads and rows 10-24 the body that scrolls one schedule row per key
// (bright white on blue). Rows and columns count from 1.
#include "loantab/viewing.hpp"

#include "loantab/back_to_menu.hpp"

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

void ScreenViewing::beforeSummary() {
  console_.setViewWindow(1, 7);
  console_.setColor(kText, kSummaryBack);
  console_.clearAll();
}

void ScreenViewing::afterKeyHint() { console_.setViewWindow(7, 24); }

void ScreenViewing::beforeHeads() {
  console_.setViewWindow(7, 24);
  console_.locate(7, 1);
  console_.setColor(kText, kBodyBack);
  console_.clearWindow();
}

void ScreenViewing::afterHeads() {
  console_.setColor(kText, kBodyBack);
  console_.setViewWindow(10, 24);
}

void ScreenViewing::beforeRow(const LedgerRow&) {
  // The blank and Enter write nothing; "Q" (capital only) leaves; any other key writes the row.
  const Key key =
      waitFor(console_, [](const Key& k) { return k != keys::space && k != keys::enter; });
  if (key == "Q") restartAtMenu();
}

void ScreenViewing::afterRow() {
  // An Enter typed ahead while the row was written leaves; any other waiting key is lost.
  if (console_.pollKey() == keys::enter) restartAtMenu();
}

bool ScreenViewing::endOfPass() {
  if (isShortSchedule(terms_)) {
    console_.spaces(17);
    console_.printText("End of data....Press return for input screen", ItemEnding::lineEnd);
    waitFor(console_, [](const Key& k) { return k == keys::enter; });
    restartAtMenu();
  }
  console_.printText("", ItemEnding::lineEnd);
  console_.spaces(17);
  console_.printText("Do you want to view the same data again - y/n ");
  const Key answer =
      waitFor(console_, [](const Key& k) { return k == "y" || k == "Y" || k == "n" || k == "N"; });
  if (answer == "y" || answer == "Y") {
    console_.clearWindow();
    return true;
  }
  console_.clearAll();
  restartAtMenu();
}

}  // namespace loantab
