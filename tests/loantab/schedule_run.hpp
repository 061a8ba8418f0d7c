// A schedule run from complete loan terms, as the menu and the loan terms entry hand it over:
// the handler installed, the channel opened in an output step, the window of rows 10-24 cleared.
#pragma once

#include <string>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "console/host/headless_host.hpp"
#include "console/printer/memory_printer.hpp"
#include "console/program.hpp"
#include "loantab/program.hpp"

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
  void run(const LoanTerms& terms) {
    try {
      status = console::runProgram(console_, [&](console::Console& console) {
        program_.terms = terms;
        console.installHandler(
            [this](console::ErrorCode code) { return printerFaultHandler(program_, code); });
        console.setViewWindow(10, 24);
        console.clearWindow();
        console.step(
            [&] { program_.channel.open(terms.device == Device::printer ? "LPT1:" : "SCRN:"); });
        try {
          runSchedule(program_);
        } catch (const BackToMenu&) {
          backToMenu = true;
        }
      });
    } catch (const console::ScriptExhausted&) {
      scriptExhausted = true;
    }
  }

  /// The bytes the printer took, as UTF-8 text with "\n" for each CR LF.
  std::string printout() const {
    const std::string& bytes = memoryPrinter.bytes();
    std::string text;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
      text += console::cp437ToUtf8(bytes.substr(start, end - start)) + "\n";
    }
    return text + console::cp437ToUtf8(bytes.substr(start));
  }

  Program& program() { return program_; }

  console::HeadlessHost host;
  console::MemoryPrinter memoryPrinter;
  int status = -1;
  bool backToMenu = false;
  bool scriptExhausted = false;

 private:
  console::Console console_;
  Program program_{console_};
};

}  // namespace loantab::testing
