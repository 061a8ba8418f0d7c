// Device writes and the stop request.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "console/printer/device_write.hpp"
#include "console/stop_request.hpp"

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

}  // namespace
}  // namespace console
