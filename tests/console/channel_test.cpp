// The output channel: the printer's bytes, its column count and line break, the channel's life
// cycle errors and the printer's own errors stopping a print sequence.
#include <gtest/gtest.h>

#include <string>

#include "console/channel.hpp"
#include "console/console.hpp"
#include "tests/support/expect.hpp"
#include "tests/support/headless_run.hpp"

namespace console {
namespace {

class ChannelTest : public ::testing::Test {
 protected:
  const std::string& printed() const { return run.printer.bytes(); }

  HeadlessRun run;
  OutputChannel channel{run.console};
};

const std::string k80(80, 'x');

TEST_F(ChannelTest, EightyCharactersAndALineEndGiveAnEmptyPrintedLine) {
  channel.open("LPT1:");
  channel.printText(k80, ItemEnding::lineEnd);
  channel.printText("next", ItemEnding::lineEnd);
  EXPECT_EQ(printed(), k80 + "\r\n\r\nnext\r\n");

  // The same output on the screen takes one row.
  channel.close();
  channel.open("SCRN:");
  run.console.clearAll();
  channel.printText(k80, ItemEnding::lineEnd);
  channel.printText("next");
  expectRows(snapshotOf(run.console), {{1, k80}, {2, "next"}});
}

TEST_F(ChannelTest, SeventyEightAndATwoBlankItemContinueOnTheNextLine) {
  channel.open("LPT1:");
  channel.printText(std::string(78, 'x'));
  channel.printText("  ");
  channel.printText("abc", ItemEnding::lineEnd);
  EXPECT_EQ(printed(), std::string(78, 'x') + "  \r\nabc\r\n");
}

TEST_F(ChannelTest, PrintRulesUseThePrinterColumn) {
  channel.open("LPT1:");
  channel.printText("ab", ItemEnding::zone);
  channel.tabTo(20);
  channel.printText("c");
  channel.tabTo(3);  // backwards: a line end first
  channel.spaces(82);
  channel.printText(std::string(77, 'y'));  // 77 do not fit after 4 blanks: a line end first
  channel.printText("zz", ItemEnding::lineEnd);
  EXPECT_EQ(printed(), "ab" + std::string(17, ' ') + "c\r\n" + std::string(4, ' ') + "\r\n" +
                           std::string(77, 'y') + "zz\r\n");
}

TEST_F(ChannelTest, LifeCycleErrors) {
  expectError([&] { channel.printText("a"); }, ErrorCode::badFileNameOrNumber);
  channel.open("SCRN:");
  expectError([&] { channel.open("LPT1:"); }, ErrorCode::fileAlreadyOpen);
  EXPECT_FALSE(channel.onPrinter());
  channel.close();
  expectError([&] { channel.tabTo(5); }, ErrorCode::badFileNameOrNumber);
  channel.open("LPT1:");  // a closed channel opens again, on either name
  EXPECT_TRUE(channel.onPrinter());
  EXPECT_TRUE(run.printer.isOpen());
  channel.close();
  EXPECT_FALSE(run.printer.isOpen());
  EXPECT_EQ(printed(), "");  // opening and closing send nothing

  run.printer.setAbsent(true);
  expectError([&] { channel.open("LPT1:"); }, ErrorCode::deviceUnavailable);
  EXPECT_FALSE(channel.isOpen());
  expectError([&] { channel.open("COM1:"); }, ErrorCode::badFileNameOrNumber);
}

TEST_F(ChannelTest, PrinterErrorStopsTheSequenceAndKeepsTheAcceptedBytes) {
  for (ErrorCode code : {ErrorCode::deviceTimeout, ErrorCode::deviceFault, ErrorCode::outOfPaper,
                         ErrorCode::deviceIoError}) {
    HeadlessRun r;
    OutputChannel c(r.console);
    c.open("LPT1:");
    r.printer.failAt(3, code);
    expectError([&] { c.printText("abcdef", ItemEnding::lineEnd); }, code);
    EXPECT_EQ(r.printer.bytes(), "abc");
    // The count holds the accepted characters only: the line goes on from there.
    c.printText(std::string(77, 'y'), ItemEnding::lineEnd);
    EXPECT_EQ(r.printer.bytes(), "abc" + std::string(77, 'y') + "\r\n\r\n");
  }
}

TEST_F(ChannelTest, FailedLineBreakIsSentBeforeTheLineGoesOn) {
  channel.open("LPT1:");
  run.printer.failAt(80, ErrorCode::deviceFault);  // the CR of the automatic break
  expectError([&] { channel.printText(k80 + "ab"); }, ErrorCode::deviceFault);
  channel.printText("ab");
  EXPECT_EQ(printed(), k80 + "\r\nab");
}

TEST_F(ChannelTest, EndProgramClosesTheChannel) {
  channel.open("LPT1:");
  EXPECT_EQ(run.run([](Console& c) { c.endProgram(); }), 0);
  EXPECT_FALSE(channel.isOpen());
  EXPECT_FALSE(run.printer.isOpen());
}

}  // namespace
}  // namespace console
