// The instructions screen: advice on typing the loan terms, in the window of rows 10-24 below the
// title box, shown until a key is pressed.
#include <array>
#include <string>

#include "loantab/program.hpp"

namespace loantab {

using console::ItemEnding;

namespace {

// Rules in code page 437 single line, indented like the texts.
std::string rule(int length) { return std::string(static_cast<std::size_t>(length), '\xC4'); }

}  // namespace

void showInstructions(Program& program) {
  console::Console& console = program.console;
  const std::string indent(9, ' ');
  // A rule row is written as 9 blanks and then the rule; the first rule is one character shorter
  // than the other two.
  const std::array<std::string, 13> rows{
      rule(63),
      "         WHEN INPUTTING THE AMOUNT OF THE LOAN, DO NOT TYPE DOLLAR SIGNS     ",
      "         OR COMMAS, JUST DIGITS ",
      "         THE INTEREST RATE CAN BE ENTERED TO TWO DECIMAL PLACES.             ",
      "         USE THE 1st THREE LETTERS OF THE MONTH FOR FIRST PAYMENT DATE.      ",
      rule(64),
      "         NOTE:  LEDGERWRIGHT  calculates the loan assuming that the first    ",
      "         payment is  scheduled  within 30  days of closing. If it is made    ",
      "         more  than 30 days after  the closing  date, the monthly payment    ",
      "         and the total interest will be proportionately higher than shown    ",
      "         by the program.",
      rule(64),
      "                                   Press Any Key ",
  };
  console.clearWindow();
  console.setColor(15);
  console.printText("", ItemEnding::lineEnd);
  for (const std::string& row : rows) {
    if (row.front() == '\xC4') console.printText(indent);
    console.printText(row, ItemEnding::lineEnd);
  }
  // Any key ends the wait, a key typed ahead too.
  console.waitKey();
  restartAtMenu();
}

}  // namespace loantab
