// The report put together with the device that shows it, and the schedule started from the menu.
#include "loantab/schedule.hpp"

#include "loantab/printing.hpp"
#include "loantab/viewing.hpp"

namespace loantab {

void runSchedule(console::Console& console, StepWriter& steps, LoanTerms& terms) {
  Report report(console, steps, terms);
  if (terms.device == Device::printer) {
    PrinterPrompts prompts(console);
    PrintedPages printer(report, &prompts);
    report.run(printer);
  } else {
    ScreenViewing screen(console, terms);
    report.run(screen);
  }
}

void startSchedule(console::Console& console, console::OutputChannel& channel, LoanTerms& terms,
                   StepWriter& steps,
                   const std::function<void(console::Console&, LoanTerms&)>& enterTerms) {
  console.step([&] { channel.open(terms.device == Device::printer ? "LPT1:" : "SCRN:"); });
  console.clearWindow();
  enterTerms(console, terms);
  runSchedule(console, steps, terms);
}

}  // namespace loantab
