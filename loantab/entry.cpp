// The loan terms entry screens. Everything is written in the view window of rows 10-24 below the
// title box; rows and columns count from 1.
#include "loantab/entry.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "loantab/back_to_menu.hpp"
#include "loantab/entry_checks.hpp"
#include "loantab/rules.hpp"

namespace loantab {

using console::Console;
using console::ItemEnding;
using console::PrintItem;

namespace {

constexpr int kPromptColumn = 30;
constexpr int kMessageRow = 23;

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

struct FirstScreenPrompt {
  int row;
  const char* text;
  Reading reading;
  Verdict (*take)(std::string_view reply, LoanTerms& terms);
  std::optional<Prompt> next;  // asked after a reply is taken; none after the last
};

constexpr FirstScreenPrompt kAmountPrompt{11, "AMOUNT OF LOAN       ", Reading::wholeLine,
                                          takeAmount, Prompt::rate};
constexpr FirstScreenPrompt kRatePrompt{13, "ANNUAL INTEREST RATE ", Reading::wholeLine, takeRate,
                                        Prompt::months};
constexpr FirstScreenPrompt kMonthsPrompt{15, "TIME IN MONTHS       ", Reading::item, takeMonths,
                                          std::nullopt};

const FirstScreenPrompt& promptFor(Prompt prompt) {
  switch (prompt) {
    case Prompt::amount:
      return kAmountPrompt;
    case Prompt::rate:
      return kRatePrompt;
    case Prompt::months:
      return kMonthsPrompt;
  }
  return kAmountPrompt;
}

// The reply to a prompt of the first screen, asked again in place while it is empty; "Q" ends
// the program.
std::string askReply(Console& console, const FirstScreenPrompt& prompt) {
  for (;;) {
    dropWaitingKeys(console);
    console.locate(prompt.row, kPromptColumn);
    const std::string reply = prompt.reading == Reading::wholeLine ? console.readLine(prompt.text)
                                                                   : console.inputText(prompt.text);
    if (reply == "Q") quitFromEntry(console);
    if (!reply.empty()) return reply;
  }
}

void askFirstScreen(Console& console, LoanTerms& terms) {
  std::optional<Prompt> at = Prompt::amount;
  while (at) {
    const FirstScreenPrompt& prompt = promptFor(*at);
    if (const Verdict verdict = prompt.take(askReply(console, prompt), terms)) {
      rejectEntry(console, *verdict);
      at = verdict->backTo;
    } else {
      at = prompt.next;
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
  console.printText(doubleLine(), ItemEnding::lineEnd);
  for (const char* line : kHelp) console.printText(line, ItemEnding::lineEnd);
}

// The month and year of the first payment, asked again at row 21 until a reply is taken.
void askFirstPayment(Console& console, LoanTerms& terms) {
  for (;;) {
    console.printText("", ItemEnding::lineEnd);
    console.spaces(32);
    dropWaitingKeys(console);
    console.locate(21, 36);
    if (takeFirstPayment(console.inputText("> "), terms)) break;
  }
  console.printText("", ItemEnding::lineEnd);
}

}  // namespace

void enterLoanTerms(Console& console, LoanTerms& terms) {
  askFirstScreen(console, terms);
  drawSecondScreen(console, terms);
  askFirstPayment(console, terms);
  console.clearWindow();
}

}  // namespace loantab
