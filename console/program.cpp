// Running a program: its orderly end, the handler's last chance at an error that escaped every
// output step, the fatal error stop and the break stop.
#include "console/program.hpp"

namespace console {

namespace {

// Keys pressed this soon after the stop message are taken as typing still in progress.
constexpr std::int64_t kStopDelayMs = 300;

void newLine(Console& console) { console.printText("", ItemEnding::lineEnd); }

// The end shared by the fatal error stop and the break: the prompt, one key, the channels closed.
void awaitKeyAndClose(Console& console) {
  newLine(console);
  newLine(console);
  console.printText("Hit any key to return to system");
  console.present();
  Host& host = console.host();
  const std::int64_t until = host.nowMs() + kStopDelayMs;
  while (host.nowMs() < until && host.nextKey(until)) {
  }
  console.discardKeys();
  console.waitKey();
  newLine(console);
  console.steps().closeChannels();
  console.present();
}

int fatalStop(Console& console, ErrorCode code) {
  if (console.screen().cursorColumn() != 1) newLine(console);
  console.printText(std::string(errorMessage(code)) + " in " + console.programName());
  awaitKeyAndClose(console);
  return kFatalStatus;
}

int breakStop(Console& console) {
  awaitKeyAndClose(console);
  return kBreakStatus;
}

// An error outside every output step: the handler hears of it, but nothing can be performed
// again from here, so a handler that returns has given up.
int errorOutsideStep(Console& console, ErrorCode code) {
  console.sendEndedSteps();  // what the steps before the error printed comes first
  if (!console.steps().handler()) return fatalStop(console, code);
  console.steps().handleError(code);
  return fatalStop(console, ErrorCode::noResume);
}

}  // namespace

int runProgram(Console& console, const std::function<void(Console&)>& entry) {
  try {
    try {
      entry(console);
    } catch (const ConsoleError& e) {
      return errorOutsideStep(console, e.code());
    }
    console.steps().closeChannels();
    console.present();
    return 0;
  } catch (const ProgramEnd& end) {
    return end.status;
  } catch (const BreakStop&) {
    return breakStop(console);
  } catch (const FatalError& fatal) {
    return fatalStop(console, fatal.code);
  }
}

}  // namespace console
