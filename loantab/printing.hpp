// The schedule on paper. PrintedPages lays the report out in pages: the two-blank filler that
// completes the heads' rule line, a footer with the page number after every full page and at the
// end, the printer told that a sheet ends after each full page's footer, and the heads again at
// the top of each new page. PrinterPrompts, when the pages are given them, are what the user sees
// and does while the printer runs: the ready prompt, the progress line, the new-sheet prompt and
// the completion, all screen lines in the window of rows 10-24.
#pragma once

#include "console/console.hpp"
#include "loantab/report.hpp"

namespace loantab {

/// The screen lines and keys around the pages, as the program shows them.
class PrinterPrompts {
 public:
  explicit PrinterPrompts(console::Console& console) : console_(console) {}

  /// "Turn on printer and press any key", and the key.
  void startUp();
  /// "printing month number" and the payment number, alone in the window.
  void showProgress(const LedgerRow& row);
  /// Takes one waiting key, if any, and drops it: keys never stop the printing. The progress
  /// line may reach the terminal a few ms later, with a later row's.
  void afterRow();
  /// The new-sheet prompt, answered with Enter.
  void awaitNewSheet();
  /// "printing Complete" for five seconds, then back to the menu.
  [[noreturn]] void showComplete();

 private:
  console::Console& console_;
};

/// The pages, with the prompts around them when given; without, no prompt, no pacing, no wait,
/// and the pass ends after the last payment.
class PrintedPages final : public ReportDevice {
 public:
  explicit PrintedPages(Report& report, PrinterPrompts* prompts = nullptr)
      : report_(report), prompts_(prompts) {}

  /// The prompts' start-up.
  void startUp() override;
  /// The progress, and before row 1 the filler that ends the heads' rule line.
  void beforeRow(const LedgerRow& row) override;
  /// The prompts' key poll.
  void afterRow() override;
  /// The page footers, the end at the last payment, and a new sheet when this one is full.
  void afterPayment(const LedgerRow& row) override;
  /// Reached only by a term with no last payment; the schedule ends.
  bool endOfPass() override;

 private:
  void writeFiller();
  void writeFooter(const char* label);
  /// Complete only once the printer has taken the whole printout.
  void endJob();

  Report& report_;
  PrinterPrompts* prompts_;
  bool laterPages_ = false;  // false on the first page
};

}  // namespace loantab
