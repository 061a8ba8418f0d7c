// A file or device behind the printer setting: what every kind of write failure means, the waits
// for a busy device, and named pipes whose readers come and go. The errno cases run on a scripted
// system; the rest on real files in a temporary directory.
#include "console/printer/path_printer.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>

#include "console/printer/device_write.hpp"
#include "console/printer/printer_setting.hpp"
#include "tests/console/printer/printer_fixture.hpp"
#include "tests/support/expect.hpp"

namespace console {
namespace {

using namespace printer_test;

TEST(PrinterBackendsTest, WriteFailuresGiveThePrinterErrors) {
  const struct {
    int error;
    ErrorCode code;
  } cases[] = {
      {ENOSPC, ErrorCode::outOfPaper},    {EIO, ErrorCode::deviceFault},
      {ENODEV, ErrorCode::deviceFault},   {EPIPE, ErrorCode::deviceFault},
      {EACCES, ErrorCode::deviceIoError}, {EBADF, ErrorCode::deviceIoError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    ScriptedSystem system;
    system.results = {c.error};
    PathPrinter printer("/dev/usb/lp0", PathPrinter::Mode::device, system);
    printer.open();
    expectError([&] { printer.write('A'); }, c.code);
    printer.write('B');  // the next byte goes on
    EXPECT_EQ(system.taken, "B");
  }
}

// Many bytes in one send, to a device that takes a few a write: they all go, in order; a write
// that fails part of the way keeps what the device took, and the rest comes back to the caller.
TEST(PrinterBackendsTest, ASendKeepsWhatTheDeviceTookAndGivesBackTheRest) {
  ScriptedSystem system;
  system.chunk = 3;
  system.results = {0, 0, ENOSPC};
  PathPrinter printer("/dev/usb/lp0", PathPrinter::Mode::device, system);
  printer.open();
  std::string_view bytes = "abcdefghij";
  expectError([&] { printer.send(bytes); }, ErrorCode::outOfPaper);
  EXPECT_EQ(system.taken, "abcdef");
  EXPECT_EQ(bytes, "ghij");
  printer.send(bytes);
  EXPECT_EQ(system.taken, "abcdefghij");
  EXPECT_TRUE(bytes.empty());
}

TEST(PrinterBackendsTest, ABusyPrinterIsWaitedForUntilTheNoProgressTime) {
  const struct {
    std::deque<int> results;
    int alwaysAfter;
    bool taken;
  } cases[] = {
      {{EAGAIN, EAGAIN, EINTR, EAGAIN}, 0, true},  // ready again in time
      {{}, EAGAIN, false},                         // never ready
  };
  for (const auto& c : cases) {
    ScriptedSystem system;
    system.results = c.results;
    system.alwaysAfter = c.alwaysAfter;
    PathPrinter printer("/dev/lp0", PathPrinter::Mode::device, system);
    printer.open();
    if (c.taken) {
      printer.write('A');
      EXPECT_EQ(system.taken, "A");
      EXPECT_LT(system.clock, kNoProgressMs);
    } else {
      expectError([&] { printer.write('A'); }, ErrorCode::deviceTimeout);
      EXPECT_GE(system.clock, kNoProgressMs);
      EXPECT_LT(system.clock, kNoProgressMs + 1000);
    }
  }
}

TEST(PrinterBackendsTest, AStopGivesUpTheWaitForABusyPrinterAtOnce) {
  ScriptedSystem system;
  system.alwaysAfter = EAGAIN;
  system.stop = true;
  PathPrinter printer("/dev/lp0", PathPrinter::Mode::device, system);
  printer.open();
  expectError([&] { printer.write('A'); }, ErrorCode::deviceTimeout);
  EXPECT_EQ(system.clock, 0);
}

TEST(PrinterBackendsTest, APathGetsEveryByteAppendedAsItIsSent) {
  TempDir dir;
  const fs::path out = dir / "printout";
  std::ofstream(out) << "old\n";
  std::unique_ptr<PrinterPort> printer = printerFromSetting(out.c_str());
  printer->open();
  printer->write('A');
  EXPECT_EQ(contents(out), "old\nA");  // at once, not at close
  writeAll(*printer, "\xCD\r\n");
  printer->close();
  printer->open();
  printer->write('B');
  printer->close();
  EXPECT_EQ(contents(out), "old\nA\xCD\r\nB");
}

TEST(PrinterBackendsTest, APathThatCannotBeOpenedIsNoPrinter) {
  TempDir dir;
  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& path : {dir / "missing/printout", fifo, dir / "."}) {
    SCOPED_TRACE(path);
    PathPrinter printer(path.string(), PathPrinter::Mode::append);
    expectError([&] { printer.open(); }, ErrorCode::deviceUnavailable);
  }
}

TEST(PrinterBackendsTest, ANamedPipeIsCompleteOnceItsReaderHasTakenEveryByte) {
  TempDir dir;
  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const pid_t reader = startShell("cat <'" + fifo.string() + "' >'" + (dir / "out").string() + "'");
  PathPrinter printer(fifo.string(), PathPrinter::Mode::append);
  retryUntilRead([&] {
    if (!printer.tryOpen()) raise(ErrorCode::deviceFault);
  });
  writeAll(printer, "page 1\r\n\f");
  printer.finish();
  printer.close();
  ended(reader);
  EXPECT_EQ(contents(dir / "out"), "page 1\r\n\f");
}

TEST(PrinterBackendsTest, ANamedPipeWhoseReaderLeavesGivesTheNextReaderWhatItNeverRead) {
  const std::string job = "abcdefg";
  for (const bool atTheEnd : {true, false}) {
    SCOPED_TRACE(atTheEnd ? "left at the end of the job" : "left while the job went on");
    TempDir dir;
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string in = "<'" + fifo.string() + "'";
    // The first reader reads three bytes and leaves once the file go exists.
    const std::string script = "{ head -c 3 >first; until [ -e go ]; do sleep 0.01; done; } ";
    const pid_t first = startShell("cd '" + (dir / "").string() + "' && " + script + in);
    PathPrinter printer(fifo.string(), PathPrinter::Mode::append);
    retryUntilRead([&] {
      if (!printer.tryOpen()) raise(ErrorCode::deviceFault);
    });
    std::function<void()> retry;
    if (atTheEnd) {
      writeAll(printer, job);
      std::ofstream(dir / "go").close();
      expectError([&] { printer.finish(); }, ErrorCode::deviceFault);
      retry = [&] { printer.finish(); };
    } else {
      writeAll(printer, job.substr(0, job.size() - 1));
      std::ofstream(dir / "go").close();
      ended(first);
      expectError([&] { printer.write(static_cast<std::uint8_t>(job.back())); },
                  ErrorCode::deviceFault);
      retry = [&] {
        printer.write(static_cast<std::uint8_t>(job.back()));
        printer.finish();
      };
    }
    ended(first);
    // No reader: the retry is the same fault at once, not a wait for one.
    const auto start = std::chrono::steady_clock::now();
    expectError(retry, ErrorCode::deviceFault);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));

    const pid_t next = startShell("cat " + in + " >'" + (dir / "rest").string() + "'");
    retryUntilRead(retry);
    printer.close();
    ended(next);
    EXPECT_EQ(contents(dir / "first"), "abc");
    EXPECT_EQ(contents(dir / "rest"), "defg");
  }
}

}  // namespace
}  // namespace console
