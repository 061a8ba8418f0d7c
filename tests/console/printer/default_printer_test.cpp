// The default printer: the first device that opens, else the default print queue.
#include "console/printer/default_printer.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/console/printer/printer_fixture.hpp"
#include "tests/support/expect.hpp"

namespace console {
namespace {

using namespace printer_test;

// Runs the default printer on temporary files in place of devices and on small shell commands in
// place of the print system. Each test chooses the device paths and the answer to the queue query,
// then opens the printer, writes, and compares the bytes that reached the device file or the queue
// file. The queue command appends, so a job delivered twice would show up twice. The answer and
// the queue path go inside single quotes in a shell script, so neither may contain one.
DefaultPrinterPlaces placesWith(std::vector<std::string> devices, const std::string& queryAnswer,
                                const fs::path& queueOut) {
  DefaultPrinterPlaces places;
  places.devices = std::move(devices);
  places.queueQuery = {"/bin/sh", "-c", "echo '" + queryAnswer + "'"};
  places.queueCommand = {"/bin/sh", "-c", "cat >> '" + queueOut.string() + "'"};
  return places;
}

TEST(PrinterBackendsTest, TheDefaultPrinterIsTheFirstDeviceThatOpens) {
  TempDir dir;
  const fs::path device = dir / "lp0";
  // Only the second path exists, so the first fails to open and the printer has to move on to this
  // one.
  std::ofstream(device).close();
  DefaultPrinter printer(placesWith({(dir / "usb-lp0").string(), device.string()},
                                    "system default destination: desk", dir / "queue"));
  printer.open();
  writeAll(printer, "A\xCD\r\n");
  printer.endSheet();  // a raw device gets the sheets' bytes alone
  writeAll(printer, "B\r\n");
  printer.close();
  EXPECT_EQ(contents(device), "A\xCD\r\nB\r\n");
  EXPECT_FALSE(fs::exists(dir / "usb-lp0"));  // a device is never created
  EXPECT_FALSE(fs::exists(dir / "queue"));
}

TEST(PrinterBackendsTest, WithoutADeviceTheDefaultQueueGetsUtf8Text) {
  TempDir dir;
  const fs::path queue = dir / "queue";
  DefaultPrinter printer(
      placesWith({(dir / "lp0").string()}, "system default destination: desk", queue));
  printer.open();
  // In code page 437 these three bytes are box-drawing characters; the queue gets each as UTF-8,
  // while CR, LF and FF pass unchanged.
  writeAll(printer, "A\xCD\xBA\xC9\r\n\f");
  EXPECT_FALSE(fs::exists(queue));  // the queue gets the job whole, at its end
  printer.finish();
  EXPECT_EQ(contents(queue), "A═║╔\r\n\f");
  printer.close();
}

TEST(PrinterBackendsTest, TheQueuesJobHasAFormFeedWhereEachSheetEnds) {
  TempDir dir;
  const fs::path queue = dir / "queue";
  DefaultPrinter printer(placesWith({}, "system default destination: desk", queue));
  printer.open();
  writeAll(printer, "PAGE  1 \r\n");
  printer.endSheet();
  writeAll(printer, "\r\nPAGE  2 \r\n");
  // The second sheet has no endSheet of its own, yet the job ends in a form feed: finish ends the
  // open sheet.
  printer.finish();
  EXPECT_EQ(contents(queue), "PAGE  1 \r\n\f\r\nPAGE  2 \r\n");
  printer.close();
}

TEST(PrinterBackendsTest, AQueueThatRefusesTheJobIsAFaultAndTakesItWholeLater) {
  TempDir dir;
  const fs::path queue = dir / "queue";
  const fs::path accepting = dir / "accepting";
  DefaultPrinterPlaces places = placesWith({}, "system default destination: desk", queue);
  // Until the accepting file exists the test fails, cat never runs and the shell exits with a
  // nonzero status.
  places.queueCommand = {"/bin/sh", "-c",
                         "[ -e '" + accepting.string() + "' ] && cat > '" + queue.string() + "'"};
  DefaultPrinter printer(places);
  printer.open();
  writeAll(printer, "job\r\n");
  expectError([&] { printer.finish(); }, ErrorCode::deviceFault);
  std::ofstream(accepting).close();
  // Nothing is written again: the failed finish kept the job for this one.
  printer.finish();
  EXPECT_EQ(contents(queue), "job\r\n");
  printer.close();
}

TEST(PrinterBackendsTest, WithoutADeviceOrADefaultQueueThereIsNoPrinter) {
  TempDir dir;
  for (const char* answer : {"no system default destination", ""}) {
    SCOPED_TRACE(answer);
    DefaultPrinter printer(placesWith({(dir / "lp0").string()}, answer, dir / "queue"));
    expectError([&] { printer.open(); }, ErrorCode::deviceUnavailable);
  }
  DefaultPrinterPlaces noQueueCommands;
  noQueueCommands.devices = {};
  // A query that cannot even be started counts as having no default queue.
  noQueueCommands.queueQuery = {"/nonexistent/lpstat", "-d"};
  DefaultPrinter printer(noQueueCommands);
  expectError([&] { printer.open(); }, ErrorCode::deviceUnavailable);
}

}  // namespace
}  // namespace console
