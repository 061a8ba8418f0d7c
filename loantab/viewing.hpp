// The schedule viewed on the screen: the summary and key hint on red, the heads and the body that
// scrolls one row per key on blue, and the end of the viewing.
#pragma once

#include "console/console.hpp"
#include "loantab/loan_terms.hpp"
#include "loantab/report.hpp"

namespace loantab {

class ScreenViewing final : public ReportDevice {
 public:
  ScreenViewing(console::Console& console, const LoanTerms& terms)
      : console_(console), terms_(terms) {}

  /// Window rows 1-7, bright white on red, whole screen cleared.
  void beforeSummary() override;
  /// Window rows 7-24.
  void afterKeyHint() override;
  /// Rows 7-25 cleared in blue, the cursor at row 7.
  void beforeHeads() override;
  /// The body window, rows 10-24.
  void afterHeads() override;
  /// Waits for a row key; "Q" goes back to the menu.
  void beforeRow(const LedgerRow& row) override;
  /// One poll without waiting; Enter goes back to the menu, other keys are lost.
  void afterRow() override;
  /// The end prompt: true for a second viewing; otherwise back to the menu.
  bool endOfPass() override;

 private:
  console::Console& console_;
  const LoanTerms& terms_;
};

}  // namespace loantab
