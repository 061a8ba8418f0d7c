// The schedule report: the summary block, the column heads, one row per payment, the year blocks
// and the closing lines, written one output step at a time. The report text is the same on every
// device; a ReportDevice adds what differs (windows and key pacing on the screen, prompts and
// pages on the printer) at fixed points of the sequence.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "console/channel.hpp"
#include "console/console.hpp"
#include "console/function_ref.hpp"
#include "console/number.hpp"
#include "loantab/ledger.hpp"
#include "loantab/loan_terms.hpp"

namespace loantab {

/// The items of one output step, written to the channel while the step runs.
using StepBody = console::FunctionRef<void(console::OutputChannel&)>;

/// Where the report's output steps go.
class StepWriter {
 public:
  virtual ~StepWriter() = default;
  /// One output step: the items that body writes to the channel. When the printer fails inside
  /// it and the user resumes, the whole step is written again from its first item.
  virtual void step(StepBody body) = 0;
  /// A line of pictured texts, each written by a step of its own, the last ending the line.
  virtual void picturedLine(std::span<const std::string_view> pictured);
};

/// Steps on an output channel, each performed through the console so that its handler can have
/// a failed one sent again.
class ChannelSteps final : public StepWriter {
 public:
  ChannelSteps(console::Console& console, console::OutputChannel& channel)
      : console_(console), channel_(channel) {}
  void step(StepBody body) override;
  /// The same steps, which the channel may gather without performing each (printPicturedLine).
  void picturedLine(std::span<const std::string_view> pictured) override;

 private:
  console::Console& console_;
  console::OutputChannel& channel_;
};

class Report;

/// A device's part of the schedule, called at fixed points of the report's sequence. Each hook
/// does nothing unless the device needs it.
class ReportDevice {
 public:
  virtual ~ReportDevice() = default;
  /// First of all, before the figures are computed.
  virtual void startUp() {}
  /// Before the summary block.
  virtual void beforeSummary() {}
  /// After the key hint line under the summary.
  virtual void afterKeyHint() {}
  /// Around the three heads lines of a page, after the page counters have moved.
  virtual void beforeHeads() {}
  virtual void afterHeads() {}
  /// Before and after the row of each payment.
  virtual void beforeRow(const LedgerRow& /*row*/) {}
  virtual void afterRow() {}
  /// After the row, year block and closing lines of each payment.
  virtual void afterPayment(const LedgerRow& /*row*/) {}
  /// After a pass over the payments: true to show the same schedule again from payment 1.
  virtual bool endOfPass() = 0;
};

/// One schedule of one set of loan terms, and its page counters.
class Report {
 public:
  /// The figures come from the ledger that makeLedger makes of the terms: the legacy engine's
  /// unless another is given.
  Report(console::Console& console, StepWriter& steps, LoanTerms& terms,
         LedgerMaker makeLedger = legacyLedger)
      : console_(console), steps_(steps), terms_(terms), makeLedger_(std::move(makeLedger)) {}

  /// The whole sequence on the device: its start-up, the monthly rate and the summary, the
  /// heads, and passes over the payments until the device wants no more.
  void run(ReportDevice& device);

  /// One output step (see StepWriter).
  void step(StepBody body) { steps_.step(body); }
  /// Starts a page (page counters) and writes the three heads lines. Terms of no months end the
  /// program here, before any heads.
  void writeColumnHeads(ReportDevice& device);

  const LoanTerms& terms() const { return terms_; }
  console::Single pageNumber() const { return pageNumber_; }
  /// The rows written since the last heads.
  console::Single rowsOnPage() const { return rowsOnPage_; }

 private:
  class Pass;

  void writeSummaryBlock();
  /// With extras, the savings under the totals.
  void writeSavings(const LedgerSummary& summary);
  void writeScheduleRow(const LedgerRow& row);
  /// Under a row with an extra payment, the extra.
  void writeExtra(const LedgerRow& row);
  /// The empty line and "INTEREST FOR" a year, with the interest of that year.
  void writeInterestFor(const YearTotals& year);
  /// The year that has just ended, after a December payment.
  void writeYearBlock(const YearTotals& year);
  /// The total interest, the last of the closing lines.
  void writeTotalInterestPaid();

  console::Console& console_;
  StepWriter& steps_;
  LoanTerms& terms_;
  LedgerMaker makeLedger_;
  std::unique_ptr<Ledger> ledger_;
  console::Single pageNumber_;
  console::Single rowsOnPage_;
};

}  // namespace loantab
