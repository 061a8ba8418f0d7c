// Device writes and the stop request: the waits on the printer and on its helpers give up.
#include "console/printer/device_write.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "console/printer/command_printer.hpp"
#include "console/printer/default_printer.hpp"
#include "console/stop_request.hpp"
#include "tests/console/printer/printer_fixture.hpp"

namespace console {
namespace {

// In a child process, since the request lasts for the rest of the process: a stop requested
// by a signal handler makes a write that waits on a full pipe give up at once (24), and the
// first request's signal is the one kept.
TEST(StopRequestTest, APrinterWaitGivesUpOnceAStopIsRequested) {
  const auto child = [] {
    int ends[2];
    if (pipe(ends) != 0) std::_Exit(2);
    fcntl(ends[1], F_SETFL, O_NONBLOCK);
    const std::string block(4096, 'x');
    while (write(ends[1], block.data(), block.size()) > 0) {
    }
    if (realPrinterSystem().stopRequested() || requestedStop() != 0) std::_Exit(3);
    requestStop(SIGTERM);
    requestStop(SIGHUP);
    if (requestedStop() != SIGTERM || !realPrinterSystem().stopRequested()) std::_Exit(4);
    std::string_view bytes = block;
    try {
      sendBytes(realPrinterSystem(), ends[1], bytes);
    } catch (const ConsoleError& error) {
      std::_Exit(error.code() == ErrorCode::deviceTimeout && bytes.size() == block.size() ? 0 : 5);
    }
    std::_Exit(6);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

// In a child process, as above. A stop arriving while the default printer waits for a query
// that never answers, then the close of a printer command that never ends and the end of a
// spooled job whose command never ends: each gives up within 100 ms, and leaves no process.
TEST(StopRequestTest, EveryWaitOnAHelperGivesUpWithin100Ms) {
  printer_test::TempDir dir;
  const std::filesystem::path pids = dir / "pids";
  const auto child = [&] {
    using Clock = std::chrono::steady_clock;
    const auto within100Ms = [](Clock::time_point since) {
      return Clock::now() - since < std::chrono::milliseconds(100);
    };
    const auto gone = [&] {
      std::istringstream ids(printer_test::contents(pids));
      for (pid_t pid = 0; ids >> pid;) {
        if (::kill(pid, 0) == 0) return false;
      }
      return true;
    };
    const std::vector<std::string> noteAndSleep = {
        "/bin/sh", "-c", "echo $$ >> '" + pids.string() + "'; exec sleep 100"};

    std::signal(SIGALRM, [](int signal) { requestStop(signal); });
    DefaultPrinterPlaces places;
    places.devices = {};
    places.queueQuery = noteAndSleep;
    DefaultPrinter silentQueue(places);
    itimerval inAWhile{};
    inAWhile.it_value.tv_usec = 200000;
    const auto start = Clock::now();
    setitimer(ITIMER_REAL, &inAWhile, nullptr);
    try {
      silentQueue.open();
      std::_Exit(2);
    } catch (const ConsoleError& error) {
      if (error.code() != ErrorCode::deviceUnavailable) std::_Exit(3);
    }
    if (requestedStop() != SIGALRM) std::_Exit(4);
    if (Clock::now() - start > std::chrono::milliseconds(300)) std::_Exit(5);

    CommandPrinter stream(noteAndSleep, CommandPrinter::Encoding::raw);
    stream.open();
    stream.write('a');
    const auto closing = Clock::now();
    stream.close();
    if (!within100Ms(closing)) std::_Exit(6);

    CommandPrinter spool(noteAndSleep, CommandPrinter::Encoding::utf8Text,
                         CommandPrinter::Delivery::spool);
    spool.open();
    spool.write('a');
    const auto finishing = Clock::now();
    try {
      spool.finish();
      std::_Exit(7);
    } catch (const ConsoleError& error) {
      if (error.code() != ErrorCode::deviceTimeout) std::_Exit(8);
    }
    spool.close();
    if (!within100Ms(finishing)) std::_Exit(9);
    std::_Exit(gone() ? 0 : 10);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace console
