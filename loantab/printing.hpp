// The schedule on paper. PrintedPages lays the report out in pages: the two-blank filler that
// completes the heads' rule line, a footer with the page number after every full page and at the
// end, the printer told that a sheet ends after each full page's footer, and the heads again at
// the top of each new page. PrinterSession adds what the user sees
// and does while the printer runs: the ready prompt, the progress line, the new-sheet prompt and
// the completion, all screen lines in the window of rows 10-24.
#pragma once

#include "console/console.hpp"
#include "loantab/report.hpp"

namespace loantab {

/// Pages alone: no prompt, no pacing, no wait; the pass ends after the last payment.
class PrintedPages : public ReportDevice {
 public:
  explicit PrintedPages(Report& report) : report_(report) {}

  /// The progress, and before row 1 the filler that ends the heads' rule line.
  void beforeRow(const LedgerRow& row) final;
  /// The page footers, the end at the last payment, and a new sheet when this one is full.
  void afterPayment(const LedgerRow& row) final;
  /// Reached only by a term with no last payment; the schedule ends.
  bool endOfPass() final;

 protected:
  /// Before each row.
  virtual void showProgress(const LedgerRow& /*row*/) {}
  /// Between a full page's footer and the next page's heads.
  virtual void awaitNewSheet() {}
  /// When the printer has taken the whole schedule.
  virtual void finish() {}

 private:
  void writeFiller();
  void writeFooter(const char* label);
  void endJob();

  Report& report_;
  bool laterPages_ = false;  // false on the first page
};

/// Printing as the program does it, with the screen lines and keys around the pages.
class PrinterSession final : public PrintedPages {
 public:
  PrinterSession(console::Console& console, Report& report)
      : PrintedPages(report), console_(console) {}

  /// "Turn on printer and press any key", and the key.
  void startUp() override;
  /// Takes one waiting key, if any, and drops it: keys never stop the printing.
  void afterRow() override;

 private:
  /// "printing month number" and the payment number, alone in the window.
  void showProgress(const LedgerRow& row) override;
  /// The new-sheet prompt, answered with Enter.
  void awaitNewSheet() override;
  /// "printing Complete" for five seconds, then back to the menu.
  [[noreturn]] void finish() override;

  console::Console& console_;
};

}  // namespace loantab
