// The instructions screen, in the window of rows 10-24 below the title box.
#include "loantab/instructions.hpp"

#include <array>
#include <string>

#include "loantab/back_to_menu.hpp"
#include "loantab/rules.hpp"

namespace loantab {

using console::ItemEnding;

namespace {

// One row of the screen: a text, or a rule of that length written after 9 blanks.
struct InstructionRow {
  std::string text;
  int ruleLength = 0;
};

}  // namespace

void showInstructions(console::Console& console) {
  // The first rule is one character shorter than the other two.
  const std::array<InstructionRow, 13> rows{{
      {"", 63},
      {"         WHEN INPUTTING THE AMOUNT OF THE LOAN, DO NOT TYPE DOLLAR SIGNS     "},
      {"         OR COMMAS, JUST DIGITS "},
      {"         THE INTEREST RATE CAN BE ENTERED TO TWO DECIMAL PLACES.             "},
      {"         USE THE 1st THREE LETTERS OF THE MONTH FOR FIRST PAYMENT DATE.      "},
      {"", 64},
      {"         NOTE:  LEDGERWRIGHT  calculates the loan assuming that the first    "},
      {"         payment is  scheduled  within 30  days of closing. If it is made    "},
      {"         more  than 30 days after  the closing  date, the monthly payment    "},
      {"         and the total interest will be proportionately higher than shown    "},
      {"         by the program."},
      {"", 64},
      {"                                   Press Any Key "},
  }};
  console.clearWindow();
  console.setColor(15);
  console.printText("", ItemEnding::lineEnd);
  for (const InstructionRow& row : rows) {
    if (row.ruleLength > 0) {
      console.printText(std::string(9, ' '));
      console.printText(rule(row.ruleLength), ItemEnding::lineEnd);
    } else {
      console.printText(row.text, ItemEnding::lineEnd);
    }
  }
  // Any key ends the wait, a key typed ahead too.
  console.waitKey();
  restartAtMenu();
}

}  // namespace loantab
