// The output channel: the printer's bytes, its column count and line break, the channel's life
// cycle errors, the printer's own errors stopping a print sequence, and the bytes gathered for
// one send an operation or an output step.
#include "console/channel.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.hpp"
#include "console/headless/headless_host.hpp"
#include "console/headless/headless_run.hpp"
#include "console/headless/memory_printer.hpp"
#include "tests/support/expect.hpp"
#include "tests/support/printed_lines.hpp"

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

// A pictured text formatted beforehand is written where it stands, as a pictured item is, and
// runs into the printer's line break; a text item of the same length moves to a new line.
TEST_F(ChannelTest, APicturedTextKeepsItsPlaceWhereATextMoves) {
  channel.open("LPT1:");
  channel.printText(std::string(79, 'y'));
  channel.printPictured("ab", ItemEnding::lineEnd);
  channel.printText(std::string(79, 'y'));
  channel.printText("ab", ItemEnding::lineEnd);
  EXPECT_EQ(printed(), std::string(79, 'y') + "a\r\nb\r\n" + std::string(79, 'y') + "\r\nab\r\n");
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

TEST_F(ChannelTest, ControlCodesInATextKeepTheColumnCountAndTheLineBreaks) {
  std::vector<std::string> texts;
  // Each code at each place of a run: the printable runs are taken many bytes at a time.
  for (const char code : {'\0', '\a', '\b', '\n', '\r', '\x1f'}) {
    for (std::size_t at = 0; at < 20; ++at) {
      std::string text = std::string(18, 'a') + "\x80\xc4\xff\x9f\xa0 " + std::string(70, 'b');
      text[at] = code;
      texts.push_back(text);
    }
  }
  // Backspaces move the line break: 80 printable characters and 3 back make the line 83 long.
  texts.push_back(std::string(80, 'x') + "\b\b\b" + std::string(10, 'y'));
  texts.push_back(std::string(79, 'x') + "\b\b" + std::string(85, 'y'));
  // Texts of any mix, from a fixed seed.
  std::uint32_t seed = 12345;
  const std::string alphabet = "ab \x80\xc4\xff\x1f\b\r\n\a";
  for (int n = 0; n < 300; ++n) {
    seed = seed * 1664525 + 1013904223;
    std::string text(seed % 200, ' ');
    for (char& byte : text) {
      seed = seed * 1664525 + 1013904223;
      byte = (seed >> 24) % 4 == 0 ? alphabet[(seed >> 8) % alphabet.size()] : 'p';
    }
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    HeadlessRun r;
    OutputChannel c(r.console);
    c.open("LPT1:");
    c.printText(text);
    EXPECT_EQ(r.printer.bytes(), printedByteByByte(text)) << ::testing::PrintToString(text);
  }
}

TEST_F(ChannelTest, EndProgramClosesTheChannel) {
  channel.open("LPT1:");
  EXPECT_EQ(run.run([](Console& c) { c.endProgram(); }), 0);
  EXPECT_FALSE(channel.isOpen());
  EXPECT_FALSE(run.printer.isOpen());
}

// A step sent again after the printer took part of it: "start" characters on the line before
// the step, the step's text (ending with a line end), the printer failing at byte "failAt" of
// the step, and what the printer gets from the failed byte on.
TEST(ChannelRetryTest, AStepSentAgainAfterAPartKeepsTheLineWidth) {
  const std::string row = "INTEREST TO DATE      =   $     44,301.07";
  const struct Case {
    const char* what;
    int start;
    std::string step;
    std::size_t failAt;
    std::string resent;  // from the failed byte to the end of the re-sent step
  } cases[] = {
      {"nothing taken: sent as it was", 21, row, 0, row + "\r\n"},
      {"a part taken at column 1: the line is ended", 0, row, 6, "\r\n" + row + "\r\n"},
      {"a part taken after column 21: line ended, then 21 blanks", 21, row, 6,
       "\r\n" + std::string(21, ' ') + row + "\r\n"},
      {"the carriage return taken, the line feed not: the line is ended again", 21, row,
       row.size() + 1, "\r\n" + std::string(21, ' ') + row + "\r\n"},
      {"the part took the line to its automatic break: blanks up to column 71", 70, "0123456789",
       12, std::string(70, ' ') + "0123456789\r\n\r\n"},
  };
  // Other channels open before the printer's, as many as a step keeps in place and more.
  const auto openOthers = [](HeadlessRun& run, int count) {
    std::vector<std::unique_ptr<OutputChannel>> others;
    for (int i = 0; i < count; ++i) {
      others.push_back(std::make_unique<OutputChannel>(run.console));
      others.back()->open("SCRN:");
    }
    return others;
  };
  for (const Case& c : cases) {
    for (const int otherChannels : {0, 3, 4}) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(::testing::Message() << otherChannels << " other channels");
      auto print = [&](HeadlessRun& run, OutputChannel& channel) {
        return run.run([&](Console& console) {
          console.installHandler([](ErrorCode) { return HandlerResult::resume; });
          channel.open("LPT1:");
          channel.printText(std::string(static_cast<std::size_t>(c.start), '.'));
          console.step([&] { channel.printText(c.step, ItemEnding::lineEnd); });
          console.step([&] { channel.printText("next line", ItemEnding::lineEnd); });
        });
      };
      HeadlessRun clean;
      const auto cleanOthers = openOthers(clean, otherChannels);
      OutputChannel cleanChannel(clean.console);
      print(clean, cleanChannel);
      HeadlessRun faulty;
      const auto faultyOthers = openOthers(faulty, otherChannels);
      OutputChannel faultyChannel(faulty.console);
      const std::size_t stepStart = static_cast<std::size_t>(c.start);
      faulty.printer.failAt(stepStart + c.failAt, ErrorCode::deviceFault);
      print(faulty, faultyChannel);

      const std::string& want = clean.printer.bytes();
      const std::string& got = faulty.printer.bytes();
      const std::size_t failed = stepStart + c.failAt;
      EXPECT_EQ(got.substr(0, failed), want.substr(0, failed));  // the accepted part, once
      EXPECT_EQ(got.substr(failed, c.resent.size()), c.resent);
      EXPECT_EQ(got.substr(failed + c.resent.size()), "next line\r\n");
      EXPECT_LE(longestPrintedLine(got), 80u) << got;
    }
  }
}

// A printer that records the size of every send that reaches it (one write to a device each).
class CountingPrinter : public MemoryPrinter {
 public:
  void send(std::string_view& bytes) override {
    sends.push_back(bytes.size());
    PrinterPort::send(bytes);
  }
  std::vector<std::size_t> sends;
};

class GatheringTest : public ::testing::Test {
 protected:
  GatheringTest() { channel.open("LPT1:"); }

  HeadlessHost host;
  CountingPrinter printer;
  Console console{host, printer, "TEST"};
  OutputChannel channel{console};
};

// Outside a step each operation is one send; a step, whatever it prints, is one send at its end,
// and a long one goes in sends that a pipe takes whole.
TEST_F(GatheringTest, AStepReachesThePrinterInOneSend) {
  channel.printText("ab", ItemEnding::zone);
  channel.tabTo(20);
  EXPECT_EQ(printer.sends, (std::vector<std::size_t>{14, 5}));
  console.step([&] {
    channel.printText("c", ItemEnding::lineEnd);
    channel.printText(k80 + "d", ItemEnding::lineEnd);
    EXPECT_EQ(printer.sends.size(), 2U);  // nothing sent yet
  });
  EXPECT_EQ(printer.sends, (std::vector<std::size_t>{14, 5, 88}));
  EXPECT_EQ(printer.bytes(), "ab" + std::string(17, ' ') + "c\r\n" + k80 + "\r\nd\r\n");

  printer.sends.clear();
  console.step([&] {
    for (int line = 0; line < 40; ++line) channel.printText(k80, ItemEnding::none);
  });
  std::size_t total = 0;
  for (std::size_t size : printer.sends) {
    EXPECT_LE(size, 1024U);
    total += size;
  }
  EXPECT_EQ(total, 40U * 82);
  EXPECT_LE(printer.sends.size(), 4U);
}

// The steps of a line are one send, at the step that ends the line; steps held that way go
// before the program waits for a key and before the printer is used outside a step.
TEST_F(GatheringTest, TheStepsOfALineAreOneSend) {
  console.step([&] { channel.printText("  "); });
  for (const char* figure : {"ab", "cd", "ef"}) {
    console.step([&] { channel.printText(figure); });
  }
  EXPECT_TRUE(printer.sends.empty());
  console.step([&] { channel.printText("gh", ItemEnding::lineEnd); });
  EXPECT_EQ(printer.sends, std::vector<std::size_t>{12});
  EXPECT_EQ(printer.bytes(), "  abcdefgh\r\n");

  console.step([&] { channel.printText("ij"); });
  channel.printText("kl");  // outside a step: the held step first, then its own send
  EXPECT_EQ(printer.sends, (std::vector<std::size_t>{12, 2, 2}));
  console.step([&] { channel.printText("mn"); });
  host.press("x");
  EXPECT_EQ(console.waitKey(), "x");
  EXPECT_EQ(printer.bytes(), "  abcdefgh\r\nijklmn");
}

// The steps send a channel's bytes however often it has left the printer and come back, beside
// another channel that prints or one that has just stopped.
TEST_F(GatheringTest, AStepSendsAtItsEndOnAPrinterOpenedAgain) {
  OutputChannel other(console);
  const auto line = [&](OutputChannel& on, const char* text) {
    console.step([&] { on.printText(text, ItemEnding::lineEnd); });
  };
  line(channel, "a");
  channel.close();
  other.open("LPT1:");
  line(other, "b");
  channel.open("LPT1:");
  other.close();
  line(channel, "c");
  channel.close();
  channel.open("LPT1:");
  line(channel, "d");
  EXPECT_EQ(printer.sends, (std::vector<std::size_t>{3, 3, 3, 3}));
  EXPECT_EQ(printer.bytes(), "a\r\nb\r\nc\r\nd\r\n");
}

// A printer that fails at chosen bytes of a printout held line by line: the printout, and the
// failures handled, are those of a printer sent each step at its end and failing at the same
// bytes. Each failed step starts again from its first item at its column, and the steps after it
// follow.
using StepList = std::vector<std::pair<std::string, ItemEnding>>;

std::pair<std::string, int> printFailing(const StepList& steps,
                                         const std::vector<std::size_t>& failures,
                                         bool eachStepAtItsEnd) {
  HeadlessRun run;
  OutputChannel channel(run.console);
  for (std::size_t failAt : failures) run.printer.failAt(failAt, ErrorCode::outOfPaper);
  int faults = 0;
  run.run([&](Console& console) {
    console.installHandler([&](ErrorCode) {
      ++faults;
      return HandlerResult::resume;
    });
    channel.open("LPT1:");
    for (const auto& step : steps) {
      console.step([&] { channel.printText(step.first, step.second); });
      if (eachStepAtItsEnd) console.sendEndedSteps();
    }
    channel.close();
  });
  return {run.printer.bytes(), faults};
}

void expectHeldAsSentAtEachEnd(const StepList& steps, const std::vector<std::size_t>& failures) {
  SCOPED_TRACE(::testing::PrintToString(failures));
  const auto [want, wantFaults] = printFailing(steps, failures, true);
  const auto [got, faults] = printFailing(steps, failures, false);
  EXPECT_EQ(got, want);
  EXPECT_EQ(faults, wantFaults);
  EXPECT_LE(longestPrintedLine(got), 80u) << got;
}

TEST(HeldStepsTest, AFailureInAnEndedStepSendsItAgainFromItsFirstItem) {
  const StepList steps = {
      {"ab", ItemEnding::zone},
      {"cdef", ItemEnding::none},
      {"gh", ItemEnding::lineEnd},
      {std::string(70, '.'), ItemEnding::none},
      {"0123456789012", ItemEnding::none},
      {"", ItemEnding::lineEnd},
      {"last", ItemEnding::lineEnd},
  };
  const std::size_t total = printFailing(steps, {}, true).first.size();
  for (std::size_t failAt = 0; failAt < total; ++failAt) expectHeldAsSentAtEachEnd(steps, {failAt});
  EXPECT_EQ(printFailing(steps, {5}, false).second, 1);
}

// Steps that end a line inside and go on past it are held until more than the bytes a write
// takes at once: a step is then cut, and after a failure there it is sent again and held once
// more. A second failure in it sends it again from its own first item, not from the blanks that
// brought the printer back to its column.
TEST(HeldStepsTest, ASecondFailureAfterAStepWasSentAgain) {
  StepList steps(14, {std::string(80, '=') + "x", ItemEnding::none});
  steps.emplace_back("", ItemEnding::lineEnd);
  const std::size_t total = printFailing(steps, {}, true).first.size();
  for (std::size_t first = 0; first < total; ++first) {
    for (std::size_t apart : std::initializer_list<std::size_t>{1, 2, 40, 83, 97})
      expectHeldAsSentAtEachEnd(steps, {first, first + apart});
  }
}

// An error that breaks off a step: what the step printed before it reaches the printer first,
// as it would have byte by byte; a printer that fails on it reports its own error, and the step
// sent again starts on a new line after what the printer took.
TEST_F(GatheringTest, WhatCameBeforeAnErrorIsSentFirst) {
  const struct {
    std::optional<std::size_t> failAt;
    ErrorCode handled;
    std::string printed;
  } cases[] = {
      {std::nullopt, ErrorCode::overflow, "ab\r\nab"},
      {1, ErrorCode::outOfPaper, "a\r\nab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.handled));
    HeadlessHost quiet;
    MemoryPrinter paper;
    Console run(quiet, paper, "TEST");
    OutputChannel out(run);
    out.open("LPT1:");
    if (c.failAt) paper.failAt(*c.failAt, ErrorCode::outOfPaper);
    std::vector<ErrorCode> handled;
    run.installHandler([&](ErrorCode code) {
      handled.push_back(code);
      return HandlerResult::resume;
    });
    bool first = true;
    run.step([&] {
      out.printText("ab");
      if (std::exchange(first, false)) raise(ErrorCode::overflow);
    });
    out.close();  // the step ended its line nowhere: its bytes go when the channel closes
    EXPECT_EQ(handled, std::vector<ErrorCode>{c.handled});
    EXPECT_EQ(paper.bytes(), c.printed);
  }
}

}  // namespace
}  // namespace console
