// Running a program on the terminal with the printer from LPT1.
#include "console/app/run_on_terminal.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "console/host/terminal_host.hpp"
#include "console/printer/printer_setting.hpp"
#include "console/printer/printer_system.hpp"
#include "console/program.hpp"
#include "console/stop_request.hpp"

namespace console {

namespace {

// The command's name, as every message on stderr names the program: the screen's name in small
// letters ("loantab" for "ERROR in LOANTAB").
std::string commandName(std::string_view programName) {
  std::string name(programName);
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

int runHostAndProgram(const char* programName, const std::function<void(Console&)>& entry) {
  const std::string command = commandName(programName);
  std::string why;
  std::unique_ptr<TerminalHost> host = TerminalHost::open(why);
  if (!host) {
    std::fprintf(stderr, "%s: %s\n", command.c_str(), why.c_str());
    return kNoTerminalStatus;
  }
  std::unique_ptr<PrinterPort> printer = printerFromSetting(std::getenv("LPT1"));
  int status = kFatalStatus;
  std::string failure;
  {
    Console console(*host, *printer, programName);
    // While the printer is waited for, the screen is shown whole: a held frame at once, and
    // after a suspension and a continue.
    PrinterSystem& system = realPrinterSystem();
    system.setWhileWaiting([&] {
      if (host->mustRedraw() || host->holdsFrame()) console.present();
    });
    struct Unhook {
      PrinterSystem& system;
      ~Unhook() { system.setWhileWaiting(nullptr); }
    } unhook{system};
    try {
      status = runProgram(console, entry);
    } catch (const TerminalStop& stop) {
      console.steps().closeChannels();
      status = stop.status;
    } catch (const std::bad_alloc&) {
      failure = "out of memory";
    } catch (const std::exception& error) {
      failure = error.what();
    }
    if (const int signal = requestedStop()) {
      console.steps().closeChannels();
      status = kSignalStatusBase + signal;
    }
  }
  host.reset();  // the terminal is back before anything is written on it
  if (!failure.empty()) std::fprintf(stderr, "%s: %s\n", command.c_str(), failure.c_str());
  return status;
}

}  // namespace

int runOnTerminal(const char* programName, const std::function<void(Console&)>& entry) {
  try {
    return runHostAndProgram(programName, entry);
  } catch (const std::bad_alloc&) {
    // Out of memory while the terminal, the printer or the console were set up, or while they
    // were taken down: all that was set up is gone again, so the message reaches a restored
    // terminal. A short name takes no allocation.
    std::fprintf(stderr, "%s: out of memory\n", commandName(programName).c_str());
    return kFatalStatus;
  }
}

}  // namespace console
