// The report put together with the device that shows it.
#include "loantab/schedule.hpp"

#include "loantab/printing.hpp"
#include "loantab/viewing.hpp"

namespace loantab {

void runSchedule(console::Console& console, StepWriter& steps, LoanTerms& terms) {
  Report report(console, steps, terms);
  if (terms.device == Device::printer) {
    PrinterSession printer(console, report);
    report.run(printer);
  } else {
    ScreenViewing screen(console, terms);
    report.run(screen);
  }
}

}  // namespace loantab
