// A schedule run from complete loan terms, as the menu and the loan terms entry hand it over:
// the menu's handler installed and the window of rows 10-24, then the menu's own start of the
// schedule (startSchedule) with nothing left to enter.
#pragma once

#include <string>

#include "console/console.hpp"
#include "console/headless/headless_host.hpp"
#include "console/headless/memory_printer.hpp"
#include "console/program.hpp"
#include "loantab/command/schedule_text.hpp"
#include "loantab/fault_handler.hpp"
#include "loantab/loan_terms.hpp"
#include "loantab/menu.hpp"
#include "loantab/report.hpp"
#include "loantab/schedule.hpp"

namespace loantab::testing {

/// Terms as typed: amount, annual rate, months, and the month text and year of the first payment.
inline LoanTerms loanTerms(Device device, float amount, float annualRate, float months,
                           std::string monthText = "JUL", float firstYear = 1995) {
  LoanTerms terms;
  terms.device = device;
  terms.amountText = std::to_string(static_cast<long>(amount));
  terms.amount = amount;
  terms.annualRate = annualRate;
  terms.months = months;
  terms.monthText = std::move(monthText);
  terms.firstYear = firstYear;
  return terms;
}

class ScheduleRun {
 public:
  explicit ScheduleRun(console::PrinterPort& printer) : console_(host, printer, "LOANTAB") {}
  ScheduleRun() : ScheduleRun(memoryPrinter) {}

  /// Runs the schedule to its end (back at the menu), the end of the program, or the end of
  /// the key script.
  void run(const LoanTerms& terms) { run(terms, channelSteps_); }
  /// The same, with the report's output steps going through steps (which passes them on to
  /// channelSteps()).
  void run(LoanTerms terms, StepWriter& steps) {
    try {
      status = console::runProgram(console_, [&](console::Console& console) {
        console.installHandler(PrinterFaultHandler(console));
        console.setViewWindow(10, 24);
        try {
          startSchedule(console, channel_, terms, steps, [](console::Console&, LoanTerms&) {});
        } catch (const BackToMenu&) {
          backToMenu = true;
        }
      });
    } catch (const console::ScriptExhausted&) {
      scriptExhausted = true;
    }
  }

  /// The bytes the printer took, as UTF-8 text with LF line ends.
  std::string printout() const { return printedUtf8(memoryPrinter.bytes()); }

  StepWriter& channelSteps() { return channelSteps_; }
  console::Console& console() { return console_; }

  console::HeadlessHost host;
  console::MemoryPrinter memoryPrinter;
  int status = -1;
  bool backToMenu = false;
  bool scriptExhausted = false;

 private:
  console::Console console_;
  console::OutputChannel channel_{console_};
  ChannelSteps channelSteps_{console_, channel_};
};

}  // namespace loantab::testing
