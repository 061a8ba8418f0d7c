// LOANTAB's front door: the start, the title box and main menu, and the one way back to them.
// Rows and columns count from 1; the title box takes rows 1-9 and the menu the window of rows
// 10-24 below it.
#include "loantab/menu.hpp"

#include <array>
#include <string>
#include <string_view>

#include "console/channel.hpp"
#include "console/cp437.hpp"
#include "loantab/entry.hpp"
#include "loantab/fault_handler.hpp"
#include "loantab/instructions.hpp"
#include "loantab/loan_terms.hpp"
#include "loantab/report.hpp"
#include "loantab/rules.hpp"
#include "loantab/schedule.hpp"

namespace loantab {

using console::Console;
using console::ItemEnding;
using console::Key;
using console::OutputChannel;

namespace {

constexpr int kTitleColor = 10;   // light green
constexpr int kLetterColor = 15;  // bright white
constexpr int kRestColor = 11;    // light cyan
constexpr int kBackground = 13;   // shows as magenta
constexpr int kMenuColumn = 38;

struct MenuEntry {
  const char* letter;
  const char* rest;
  int row;
};
constexpr std::array<MenuEntry, 4> kMenu{{
    {"S", "CREEN", 10},
    {"P", "RINTER", 12},
    {"R", "EAD", 14},
    {"Q", "UIT", 16},
}};

// One row of the title box: 8 blanks, the left edge, 62 inner characters, the right edge and
// 8 blanks, 80 characters in all.
std::string boxRow(std::string_view left, const std::string& inner, std::string_view right) {
  const std::string margin(8, ' ');
  return margin + console::utf8ToCp437(left) + inner + console::utf8ToCp437(right) + margin;
}

// The inner 62 characters with a text placed after the given number of blanks.
std::string boxText(int before, const std::string& text) {
  std::string inner = std::string(static_cast<std::size_t>(before), ' ') + text;
  inner.resize(62, ' ');
  return inner;
}

void drawTitleBox(Console& console) {
  const std::string line = doubleLine().substr(0, 62);
  const std::string empty(62, ' ');
  const std::array<std::string, 8> rows{
      boxRow("╔", line, "╗"),
      boxRow("║", empty, "║"),
      boxRow("║", boxText(20, "L E D G E R W R I G H T"), "║"),
      boxRow("║", empty, "║"),
      boxRow("║", empty, "║"),
      boxRow("║", boxText(19, "Loan and Mortgage Program"), "║"),
      boxRow("║", empty, "║"),
      boxRow("╚", line, "╝"),
  };
  console.clearWindow();
  console.setColor(kTitleColor, kBackground, 0);
  console.clearWindow();
  console.printText("", ItemEnding::lineEnd);
  // Each row fills the 80 columns exactly, so its line end advances one row.
  for (const std::string& row : rows) console.printText(row, ItemEnding::lineEnd);
}

void drawMenu(Console& console) {
  console.setViewWindow(10, 24);
  console.setColor(kLetterColor, kBackground, 0);
  console.clearWindow();
  for (const MenuEntry& entry : kMenu) {
    console.locate(entry.row, kMenuColumn);
    console.setColor(kLetterColor);
    console.printText(entry.letter);
    console.setColor(kRestColor);
    console.printText(entry.rest, ItemEnding::lineEnd);
  }
  // The prompt and the loan entry screens are written in light green.
  console.setColor(kTitleColor);
}

bool isMenuKey(const Key& key) { return key == "S" || key == "P" || key == "R" || key == "Q"; }

// The prompt on row 18, then the first accepted key, echoed after the prompt. Other keys, lower
// case letters and extended keys among them, are dropped without a reaction.
Key chooseFromMenu(Console& console) {
  console.printText("", ItemEnding::lineEnd);
  console.spaces(30);
  console.printText("SELECT:  S P R or Q");
  dropWaitingKeys(console);
  Key key = console.waitKey();
  while (!isMenuKey(key)) key = console.waitKey();
  console.printText("  " + key, ItemEnding::lineEnd);
  return key;
}

// The schedule on the chosen device, with the terms from the entry screens.
void startLoan(Console& console, OutputChannel& channel, Device device) {
  LoanTerms terms;
  terms.device = device;
  ChannelSteps steps(console, channel);
  startSchedule(console, channel, terms, steps, enterLoanTerms);
}

[[noreturn]] void sayGoodbye(Console& console) {
  console.clearAll();
  console.clearWindow();
  console.tabTo(36);
  console.printText("ARRIVEDERCI", ItemEnding::lineEnd);
  console.pause(2);
  console.endProgram();
}

// One visit of the main menu, from a fresh program state to the choice being carried out: the
// terms and the schedule's figures live only as long as the choice.
void showMenu(Console& console, OutputChannel& channel) {
  channel.close();
  console.installHandler(PrinterFaultHandler(console));
  console.clearAll();
  console.clearWindow();
  console.setViewWindow(1, 10);
  drawTitleBox(console);
  drawMenu(console);
  const Key key = chooseFromMenu(console);
  if (key == "S") {
    startLoan(console, channel, Device::screen);
  } else if (key == "P") {
    startLoan(console, channel, Device::printer);
  } else if (key == "R") {
    showInstructions(console);
  } else {
    sayGoodbye(console);
  }
}

}  // namespace

void run(Console& console) {
  console.forceCapsLock();
  OutputChannel channel(console);
  // Every way back to the menu ends up here, so that returning to it never deepens the stack.
  for (;;) {
    try {
      showMenu(console, channel);
    } catch (const BackToMenu&) {
    }
  }
}

}  // namespace loantab
