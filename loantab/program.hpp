// LOANTAB's program state and the operations its parts call on one another.
#pragma once

#include <array>
#include <string>

#include "console/channel.hpp"
#include "console/console.hpp"
#include "console/number.hpp"
#include "loantab/engine.hpp"

namespace loantab {

enum class Device { none, screen, printer };

/// One set of loan terms, as typed and derived.
struct LoanTerms {
  Device device = Device::none;
  std::string amountText;
  console::Single amount;
  console::Single annualRate;
  console::Single monthlyRate;
  console::Single months;
  std::string monthText;
  console::Single firstYear;
  console::Single firstMonthIndex;
  console::Single firstMonthNumber;
};

/// "JAN" to "DEC", index 0 to 11.
const std::array<std::string, 12>& monthNames();
/// Sets firstMonthIndex and firstMonthNumber from monthText; January when no name matches.
void lookUpFirstMonth(LoanTerms& terms);

/// Everything restartAtMenu resets, and the one output channel.
struct Program {
  explicit Program(console::Console& c) : console(c), channel(c) {}
  console::Console& console;
  console::OutputChannel channel;
  LoanTerms terms;
  LoanSummary summary;
  ScheduleState schedule;
  console::Single pageNumber;
  console::Single rowsOnPage;
  bool laterPages = false;  // the printer's page state: false on the first page
};

/// LOANTAB's entry: forces the capitals rule, then runs the menu until the program ends.
void run(console::Console& console);

/// Thrown to go back to the main menu; run() catches it and performs restartAtMenu.
struct BackToMenu {};
/// Abandons whatever is in progress and goes back to the main menu (never returns).
[[noreturn]] void restartAtMenu();

/// Empties the type-ahead queue without waiting.
void flushKeys(console::Console& console);

/// The two loan terms screens; on an accepted date it clears the window and calls runSchedule.
void enterLoanTerms(Program& program);
/// The schedule: start-up, monthly rate, summary, and the report on the channel's device.
void runSchedule(Program& program);
/// The instructions screen, then back to the menu.
[[noreturn]] void showInstructions(Program& program);
/// The program's one error handler.
console::HandlerResult printerFaultHandler(Program& program, console::ErrorCode code);

}  // namespace loantab
