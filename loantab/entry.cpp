// The loan terms entry: the first screen (amount, rate, months) with its checks, and the second
// screen with the echo of the terms and the date of the first payment. Everything is written in
// the view window of rows 10-24 below the title box; rows and columns count from 1.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "loantab/program.hpp"

namespace loantab {

using console::Console;
using console::Ext;
using console::ItemEnding;
using console::PrintItem;

namespace {

// The prompts of the first screen, in the order they are asked.
enum Prompt : std::size_t { amountPrompt, ratePrompt, monthsPrompt, promptsDone };

constexpr int kPromptColumn = 30;
constexpr int kMessageRow = 23;

/// A refused reply: the message on row 23 and the prompt that is asked next.
struct Rejection {
  const char* message;
  int column;
  Prompt backTo;
};

constexpr Rejection kAmountTooLarge{"AMOUNT TOO LARGE", 32, amountPrompt};
constexpr Rejection kNoCommas{"NO COMMAS OR DOLLAR SIGNS", 32, amountPrompt};
constexpr Rejection kRateTooHigh{"MAXIMUM ALLOWED APR IS 50", 32, ratePrompt};
constexpr Rejection kRateNegative{"RATE CANNOT BE NEGATIVE", 32, ratePrompt};
constexpr Rejection kTooManyMonths{"MAXIMUM ALLOWED MONTHS IS 600", 28, monthsPrompt};
constexpr Rejection kNoMonths{"MONTHS MUST BE MORE THAN 0", 28, monthsPrompt};

using Verdict = std::optional<Rejection>;

constexpr const char* kMonthList = " JAN,FEB,MAR,APR,MAY,JUN,JUL,AUG,SEP,OCT,NOV,DEC";

std::array<std::string, 12> splitMonthNames(std::string_view list) {
  std::array<std::string, 12> names;
  for (std::string& name : names) {
    const std::size_t comma = std::min(list.find(','), list.size());
    std::string_view field = list.substr(0, comma);
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    name = field;
    list.remove_prefix(std::min(comma + 1, list.size()));
  }
  return names;
}

// The typed number rounded to a stored single, or an infinity of its sign when it lies beyond the
// single range: each prompt's checks refuse such a value before it is stored.
Ext typedNumber(std::string_view reply) {
  const Ext typed = console::parseNumber(reply);
  try {
    return console::Single(typed);
  } catch (const console::ConsoleError& error) {
    if (error.code() != console::ErrorCode::overflow) throw;
    return std::copysign(std::numeric_limits<Ext>::infinity(), typed);
  }
}

// Whether the payment and the totals of the terms can be stored, tried on a copy of them.
bool totalsFit(const LoanTerms& terms) {
  LoanTerms trial = terms;
  try {
    trial.monthlyRate = console::divide(trial.annualRate, 1200);
    computeLoanSummary(trial);
    return true;
  } catch (const console::ConsoleError& error) {
    if (error.code() != console::ErrorCode::overflow) throw;
    return false;
  }
}

[[noreturn]] void quitFromEntry(Console& console) {
  console.clearAll();
  console.clearWindow();
  console.locate(12, 35);
  console.printText("ARRIVEDERCI", ItemEnding::lineEnd);
  console.pause(3);
  console.clearWindow();
  console.endProgram();
}

// Shows why a reply was refused, then clears the whole first screen: only the prompt asked next
// is drawn again.
void rejectEntry(Console& console, const Rejection& rejection) {
  console.locate(kMessageRow, rejection.column);
  console.printText(rejection.message, ItemEnding::lineEnd);
  console.pause(2);
  console.clearWindow();
}

enum class Reading { wholeLine, item };

// The reply to a prompt of the first screen, asked again in place while it is empty; "Q" ends
// the program.
std::string askReply(Console& console, int row, std::string_view prompt, Reading reading) {
  for (;;) {
    flushKeys(console);
    console.locate(row, kPromptColumn);
    const std::string reply =
        reading == Reading::wholeLine ? console.readLine(prompt) : console.inputText(prompt);
    if (reply == "Q") quitFromEntry(console);
    if (!reply.empty()) return reply;
  }
}

Verdict takeAmount(Program& program) {
  const std::string reply =
      askReply(program.console, 11, "AMOUNT OF LOAN       ", Reading::wholeLine);
  program.terms.amountText = reply;
  // The length is tested first: 1,500,000 is too large rather than holding commas.
  if (reply.size() > 8) return kAmountTooLarge;
  if (reply.front() == '$' || reply.find(',') != std::string::npos) return kNoCommas;
  const Ext amount = typedNumber(reply);
  if (std::isinf(amount)) return kAmountTooLarge;
  program.terms.amount = amount;
  return {};
}

Verdict takeRate(Program& program) {
  const Ext rate =
      typedNumber(askReply(program.console, 13, "ANNUAL INTEREST RATE ", Reading::wholeLine));
  if (rate > 50) return kRateTooHigh;
  if (rate < 0) return kRateNegative;
  program.terms.annualRate = rate;
  return {};
}

Verdict takeMonths(Program& program) {
  const Ext months =
      typedNumber(askReply(program.console, 15, "TIME IN MONTHS       ", Reading::item));
  if (months > 600) return kTooManyMonths;
  if (months <= 0) return kNoMonths;
  program.terms.months = months;
  // An amount whose payment or totals cannot be stored is asked again, and the rate and the
  // months after it.
  if (!totalsFit(program.terms)) return kAmountTooLarge;
  return {};
}

void askFirstScreen(Program& program) {
  Prompt at = amountPrompt;
  while (at != promptsDone) {
    Verdict verdict;
    switch (at) {
      case amountPrompt:
        verdict = takeAmount(program);
        break;
      case ratePrompt:
        verdict = takeRate(program);
        break;
      case monthsPrompt:
        verdict = takeMonths(program);
        break;
      case promptsDone:
        break;
    }
    if (verdict) {
      rejectEntry(program.console, *verdict);
      at = verdict->backTo;
    } else {
      at = static_cast<Prompt>(at + 1);
    }
  }
}

// Row 11 repeats the terms as typed; a long line moves the months value to row 12 and the rest
// of the screen down a row.
void drawSecondScreen(Console& console, const LoanTerms& terms) {
  static constexpr std::array<const char*, 7> kHelp{
      "",
      " ",
      "                      ENTER MONTH  and  YEAR 1ST PAYMENT DUE",
      "",
      "                                    EXAMPLE: ",
      "",
      "                          FOR JULY 1995...TYPE JUL 1995",
  };
  console.clearWindow();
  console.printText("", ItemEnding::lineEnd);
  console.printText("    AMOUNT BORROWED  ");
  console.printText(PrintItem::pictured("&&,&&&,&&&&", terms.amountText));
  console.printText("  INTEREST RATE  ");
  console.printText(PrintItem::number(terms.annualRate));
  console.printText("  NUMBER OF MONTHS  ");
  console.printText(PrintItem::number(terms.months), ItemEnding::lineEnd);
  console.printText(std::string(80, '\xCD'), ItemEnding::lineEnd);
  for (const char* line : kHelp) console.printText(line, ItemEnding::lineEnd);
}

void upperCase(std::string& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

// The month and year of the first payment, as "JUL 1995": asked again at row 21 until the reply
// is 8 characters long. Character 4 is not looked at.
void askFirstPayment(Program& program) {
  Console& console = program.console;
  for (;;) {
    console.printText("", ItemEnding::lineEnd);
    console.spaces(32);
    flushKeys(console);
    console.locate(21, 36);
    std::string reply = console.inputText("> ");
    if (reply.size() != 8) continue;
    upperCase(reply);
    const Ext year = typedNumber(std::string_view(reply).substr(4));
    // A year too large to be stored (9E99) is asked again like a reply of the wrong length.
    if (std::isinf(year)) continue;
    console.printText("", ItemEnding::lineEnd);
    program.terms.firstYear = year;
    program.terms.monthText = reply.substr(0, 3);
    return;
  }
}

}  // namespace

const std::array<std::string, 12>& monthNames() {
  static const std::array<std::string, 12> names = splitMonthNames(kMonthList);
  return names;
}

void lookUpFirstMonth(LoanTerms& terms) {
  // A text that names no month starts the schedule in January.
  const auto& names = monthNames();
  std::size_t index = 0;
  while (index < names.size() && terms.monthText != names[index]) ++index;
  if (index == names.size()) index = 0;
  terms.firstMonthIndex = static_cast<Ext>(index);
  terms.firstMonthNumber = static_cast<Ext>(index + 1);
}

void enterLoanTerms(Program& program) {
  askFirstScreen(program);
  drawSecondScreen(program.console, program.terms);
  askFirstPayment(program);
  program.console.clearWindow();
  runSchedule(program);
}

}  // namespace loantab
