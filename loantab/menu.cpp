// LOANTAB's front door: the start, the title box and main menu, and the one way back to them.
// Rows and columns count from 1; the title box takes rows 1-9 and the menu the window of rows
// 10-24 below it.
#include <array>
#include <string>

#include "loantab/program.hpp"

namespace loantab {

using console::Console;
using console::ItemEnding;
using console::Key;

namespace {

// Code page 437 double-line box characters.
constexpr char kTopLeft = '\xC9';
constexpr char kTopRight = '\xBB';
constexpr char kBottomLeft = '\xC8';
constexpr char kBottomRight = '\xBC';
constexpr char kVertical = '\xBA';
constexpr char kHorizontal = '\xCD';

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
std::string boxRow(char left, const std::string& inner, char right) {
  const std::string margin(8, ' ');
  return margin + left + inner + right + margin;
}

// The inner 62 characters with a text placed after the given number of blanks.
std::string boxText(int before, const std::string& text) {
  std::string inner = std::string(static_cast<std::size_t>(before), ' ') + text;
  inner.resize(62, ' ');
  return inner;
}

void drawTitleBox(Console& console) {
  const std::string line(62, kHorizontal);
  const std::string empty(62, ' ');
  const std::array<std::string, 8> rows{
      boxRow(kTopLeft, line, kTopRight),
      boxRow(kVertical, empty, kVertical),
      boxRow(kVertical, boxText(20, "L E D G E R W R I G H T"), kVertical),
      boxRow(kVertical, empty, kVertical),
      boxRow(kVertical, empty, kVertical),
      boxRow(kVertical, boxText(19, "Loan and Mortgage Program"), kVertical),
      boxRow(kVertical, empty, kVertical),
      boxRow(kBottomLeft, line, kBottomRight),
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
  flushKeys(console);
  Key key = console.waitKey();
  while (!isMenuKey(key)) key = console.waitKey();
  console.printText("  " + key, ItemEnding::lineEnd);
  return key;
}

void resetProgram(Program& program) {
  program.terms = LoanTerms{};
  program.summary = LoanSummary{};
  program.schedule = ScheduleState{};
  program.pageNumber = 0;
  program.rowsOnPage = 0;
  program.laterPages = false;
}

// The schedule on the chosen device. The channel is opened as an output step, so that a printer
// that cannot be opened reaches the fault handler and a retry opens it again.
void startLoan(Program& program, Device device, const char* channelName) {
  program.terms.device = device;
  program.console.step([&] { program.channel.open(channelName); });
  program.console.clearWindow();
  enterLoanTerms(program);
}

[[noreturn]] void sayGoodbye(Console& console) {
  console.clearAll();
  console.clearWindow();
  console.tabTo(36);
  console.printText("ARRIVEDERCI", ItemEnding::lineEnd);
  console.pause(2);
  console.endProgram();
}

// One visit of the main menu, from a fresh program state to the choice being carried out.
void showMenu(Program& program) {
  Console& console = program.console;
  resetProgram(program);
  program.channel.close();
  console.installHandler(
      [&program](console::ErrorCode code) { return printerFaultHandler(program, code); });
  console.clearAll();
  console.clearWindow();
  console.setViewWindow(1, 10);
  drawTitleBox(console);
  drawMenu(console);
  const Key key = chooseFromMenu(console);
  if (key == "S") {
    startLoan(program, Device::screen, "SCRN:");
  } else if (key == "P") {
    startLoan(program, Device::printer, "LPT1:");
  } else if (key == "R") {
    showInstructions(program);
  } else {
    sayGoodbye(console);
  }
}

}  // namespace

void flushKeys(Console& console) {
  while (!console.pollKey().empty()) {
  }
}

void restartAtMenu() { throw BackToMenu{}; }

void run(Console& console) {
  console.forceCapsLock();
  Program program(console);
  // Every way back to the menu ends up here, so that returning to it never deepens the stack.
  for (;;) {
    try {
      showMenu(program);
    } catch (const BackToMenu&) {
    }
  }
}

}  // namespace loantab
