// LOANTAB's one error handler: a printer that fails is asked to be switched on and the failed
// output step is sent again; every other error gives up, which ends the program.
#include "loantab/fault_handler.hpp"

#include <string>

#include "loantab/back_to_menu.hpp"

namespace loantab {

using console::ErrorCode;
using console::HandlerResult;
using console::ItemEnding;

namespace {

// Every way the printer can fail: switched off, out of paper, not answering, broken, or not
// there at all when the channel is opened. The user can put each of them right and go on.
bool isPrinterFault(ErrorCode code) {
  switch (code) {
    case ErrorCode::deviceTimeout:
    case ErrorCode::deviceFault:
    case ErrorCode::outOfPaper:
    case ErrorCode::deviceIoError:
    case ErrorCode::deviceUnavailable:
      return true;
    case ErrorCode::illegalFunctionCall:
    case ErrorCode::overflow:
    case ErrorCode::divisionByZero:
    case ErrorCode::typeMismatch:
    case ErrorCode::noResume:
    case ErrorCode::badFileNameOrNumber:
    case ErrorCode::fileAlreadyOpen:
      return false;
  }
  return false;
}

void blankLine(console::Console& console) { console.printText("", ItemEnding::lineEnd); }

// The fault screen in the window below the title box; returns the reply typed at row 16. The
// keys typed before it are dropped when dropWaiting.
std::string askToSwitchOn(console::Console& console, bool dropWaiting) {
  console.clearWindow();
  blankLine(console);
  blankLine(console);
  console.tabTo(20);
  console.printText("TURN PRINTER ON THEN PRESS ENTER TO CONTINUE", ItemEnding::lineEnd);
  blankLine(console);
  console.tabTo(30);
  console.printText("OR Q TO RETURN TO DOS", ItemEnding::lineEnd);
  blankLine(console);
  if (dropWaiting) dropWaitingKeys(console);
  console.tabTo(40);
  return console.inputText("");
}

}  // namespace

PrinterFaultHandler::PrinterFaultHandler(console::Console& console) : console_(console) {}

// Keys typed while a step sent again after the last fault screen was waited for, with no key
// taken since, are the reply to the next fault screen: they are not dropped.
HandlerResult PrinterFaultHandler::operator()(ErrorCode code) {
  if (!isPrinterFault(code)) return HandlerResult::giveUp;
  const std::string reply = askToSwitchOn(console_, keysTakenAtRetry_ != console_.keysTaken());
  if (reply == "Q" || reply == "q") {
    console_.clearAll();
    console_.clearWindow();
    console_.endProgram();
  }
  console_.clearWindow();
  console_.present();  // the screen without the fault while the step is sent again
  keysTakenAtRetry_ = console_.keysTaken();
  return HandlerResult::resume;
}

}  // namespace loantab
