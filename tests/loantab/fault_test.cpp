// Printer faults while a schedule prints: the fault screen, the retry of the failed output step
// from its first item, the end on "Q", and every other error ending the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "console/errors.hpp"
#include "tests/loantab/schedule_run.hpp"
#include "tests/support/expect.hpp"

namespace loantab {
namespace {

using console::ErrorCode;
using testing::loanTerms;
using testing::ScheduleRun;

const std::string kFaultText = "TURN PRINTER ON THEN PRESS ENTER TO CONTINUE";

// The fault screens shown: the waits at row 16, column 40 before anything is typed there.
int faultScreens(const ScheduleRun& run) {
  int count = 0;
  for (const auto& wait : run.host.waits()) {
    const bool fresh = wait.cursorRow == 16 && wait.cursorColumn == 40;
    count += fresh && wait.rowText(12).find(kFaultText) != std::string::npos ? 1 : 0;
  }
  return count;
}

// Prints 120 months (three pages); each reply is typed at a fault screen, in order.
void printWithReplies(ScheduleRun& run, const std::vector<std::string>& replies) {
  run.host.press("x");
  for (const std::string& reply : replies) run.host.press(reply + "\r");
  run.host.press("\r\r");  // the two new sheets
  run.run(loanTerms(Device::printer, 1000, 12, 120));
}

// Passes the report's steps on, noting where in the printout each one begins: each step's bytes
// are sent at its end, not held until its line is whole.
class StepStarts : public StepWriter {
 public:
  StepStarts(StepWriter& next, console::Console& console, const console::MemoryPrinter& printer)
      : next_(next), console_(console), printer_(printer) {}
  void step(StepBody body) override {
    starts.push_back(printer_.bytes().size());
    next_.step(body);
    console_.sendEndedSteps();
  }
  std::vector<std::size_t> starts;

 private:
  StepWriter& next_;
  console::Console& console_;
  const console::MemoryPrinter& printer_;
};

// The printout without faults, and the byte offset where each of its output steps begins.
struct CleanRun {
  std::string bytes;
  std::vector<std::size_t> stepStarts;
};

const CleanRun& cleanRun() {
  static const CleanRun clean = [] {
    ScheduleRun run;
    StepStarts recorder(run.channelSteps(), run.console(), run.memoryPrinter);
    run.host.press("x\r\r");  // the printer is ready; the two new sheets
    run.run(loanTerms(Device::printer, 1000, 12, 120), recorder);
    std::vector<std::size_t> starts = recorder.starts;
    // A step that writes nothing shares its start with the next one.
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return CleanRun{run.memoryPrinter.bytes(), starts};
  }();
  return clean;
}

const std::string& cleanPrintout() { return cleanRun().bytes; }

// Where a printout first differs from the expected one, or "" when they are equal.
std::string difference(const std::string& got, const std::string& want) {
  std::size_t i = 0;
  while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
  if (i == got.size() && i == want.size()) return "";
  return "differs at byte " + std::to_string(i) + " of " + std::to_string(got.size()) + " (" +
         std::to_string(want.size()) + " expected): \"" + got.substr(i, 20) + "\" for \"" +
         want.substr(i, 20) + "\"";
}

// The printable characters on the last line of a printout so far (a carriage return whose line
// feed was not sent leaves the line as it was).
std::size_t lastLineLength(const std::string& bytes) {
  const std::size_t lineEnd = bytes.rfind("\r\n");
  const std::size_t start = lineEnd == std::string::npos ? 0 : lineEnd + 2;
  return bytes.size() - start - (bytes.ends_with('\r') ? 1 : 0);
}

// A fault at byte n: the bytes accepted before it stay; the printer is brought back to the
// column where the failed step began (the partial line ended if the accepted part went past it,
// then blanks); the step is sent again from its first item and everything after follows
// unchanged.
std::string retried(std::size_t n) {
  const std::vector<std::size_t>& starts = cleanRun().stepStarts;
  const std::size_t start = *(std::upper_bound(starts.begin(), starts.end(), n) - 1);
  const std::string accepted = cleanPrintout().substr(0, n);
  const std::size_t column = lastLineLength(cleanPrintout().substr(0, start));
  const std::size_t reached = lastLineLength(accepted);
  const std::string back =
      reached > column ? "\r\n" + std::string(column, ' ') : std::string(column - reached, ' ');
  return accepted + back + cleanPrintout().substr(start);
}

// One output step of the clean printout: where it begins and ends.
struct StepSpan {
  std::size_t begin, end;
};

// What kind of step a span is: the column it starts at and its text with each run of digits
// shown as one 9, commas and runs of blanks dropped to one blank. Two rows' interest amounts are
// one kind; a row's interest and its balance are two.
std::string stepKind(const std::string& printout, StepSpan span) {
  const std::size_t lineStart = printout.rfind("\r\n", span.begin);
  const std::size_t column =
      lineStart == std::string::npos ? span.begin : span.begin - (lineStart + 2);
  std::string kind = std::to_string(column) + ":";
  for (std::size_t i = span.begin; i < span.end; ++i) {
    const char c = printout[i];
    const char shown = (c >= '0' && c <= '9') ? '9' : c;
    if (shown == ',') continue;
    if ((shown == '9' || shown == ' ') && !kind.empty() && kind.back() == shown) continue;
    kind += shown;
  }
  return kind;
}

// One step of every kind in the printout, and every 40th step besides.
std::vector<StepSpan> stepsToFault() {
  const CleanRun& clean = cleanRun();
  std::vector<StepSpan> picked;
  std::set<std::string> kinds;
  for (std::size_t i = 0; i < clean.stepStarts.size(); ++i) {
    const StepSpan span{clean.stepStarts[i], i + 1 < clean.stepStarts.size()
                                                 ? clean.stepStarts[i + 1]
                                                 : clean.bytes.size()};
    if (span.begin == span.end) continue;  // the end of the job writes nothing
    if (kinds.insert(stepKind(clean.bytes, span)).second || i % 40 == 0) picked.push_back(span);
  }
  return picked;
}

TEST(FaultTest, FailedStepsAreSentAgain) {
  // Each chosen step fails in its middle, with each of the printer's faults in rotation.
  const ErrorCode codes[] = {ErrorCode::deviceFault, ErrorCode::outOfPaper,
                             ErrorCode::deviceTimeout, ErrorCode::deviceIoError};
  ASSERT_GT(cleanRun().stepStarts.size(), 120u * 7);
  const std::vector<StepSpan> steps = stepsToFault();
  int failedSteps = 0;
  for (std::size_t i = 0; i < steps.size() && failedSteps < 10; ++i) {
    const std::size_t n = (steps[i].begin + steps[i].end) / 2;
    const ErrorCode code = codes[i % 4];
    ScheduleRun run;
    run.memoryPrinter.failAt(n, code);
    printWithReplies(run, {""});
    const std::string mismatch = difference(run.memoryPrinter.bytes(), retried(n));
    const std::size_t longest = console::longestPrintedLine(run.memoryPrinter.bytes());
    const bool sound =
        mismatch.empty() && longest <= 80 && faultScreens(run) == 1 && run.backToMenu;
    EXPECT_TRUE(sound) << "code " << static_cast<int>(code) << " at byte " << n << ": " << mismatch
                       << ", longest line " << longest << ", fault screens " << faultScreens(run);
    failedSteps += sound ? 0 : 1;
  }
}

TEST(FaultTest, RetriedStepsOnPaper) {
  struct Case {
    std::size_t n;
    std::string fromLine;  // the printout from the failed step's line on
  };
  // Byte 3 of the first double line; the middle of the "Pmt" heads (one step); the balance of
  // row 1 (its own step: the row's earlier steps are not sent again).
  const std::size_t heads = cleanPrintout().find("  Pmt");
  const std::size_t row1 = cleanPrintout().find("    1  JUL 1995");
  ASSERT_NE(heads, std::string::npos);
  ASSERT_NE(row1, std::string::npos);
  // The partial line is ended and the step starts again at its own column, below.
  const Case cases[] = {
      {3, std::string(3, '\xCD') + "\r\n" + std::string(80, '\xCD') + "\r\n\r\n AMOUNT"},
      {heads + 30,
       "  Pmt    Date    Interest Per \r\n"
       "  Pmt    Date    Interest Per   Principal"},
      {row1 + 50, "    1  JUL 1995  $      10.00   $       4.35   $  \r\n" + std::string(44, ' ') +
                      "   $       995.65  $      1,707.30\r\n    2  AUG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    ScheduleRun run;
    run.memoryPrinter.failAt(c.n, ErrorCode::deviceFault);
    printWithReplies(run, {""});
    const std::string& got = run.memoryPrinter.bytes();
    const std::size_t line = cleanPrintout().rfind("\r\n", c.n);
    const std::size_t from = line == std::string::npos ? 0 : line + 2;
    EXPECT_EQ(got.substr(from, c.fromLine.size()), c.fromLine);
  }
}

TEST(FaultTest, FaultScreen) {
  ScheduleRun run;
  run.memoryPrinter.failAt(500, ErrorCode::deviceFault);
  printWithReplies(run, {""});
  const auto& waits = run.host.waits();
  ASSERT_GE(waits.size(), 2u);
  const auto& screen = waits[1];
  const std::string blank(80, ' ');
  EXPECT_EQ(screen.rowText(10), blank);
  EXPECT_EQ(screen.rowText(11), blank);
  EXPECT_EQ(screen.rowText(12), std::string(19, ' ') + kFaultText + std::string(17, ' '));
  EXPECT_EQ(screen.rowText(13), blank);
  EXPECT_EQ(screen.rowText(14),
            std::string(29, ' ') + "OR Q TO RETURN TO DOS" + std::string(30, ' '));
  EXPECT_EQ(screen.rowText(15), blank);
  EXPECT_EQ(screen.rowText(16), blank);
  EXPECT_EQ(screen.cursorRow, 16);
  EXPECT_EQ(screen.cursorColumn, 40);
  // After Enter the window is cleared and the next progress line follows.
  EXPECT_EQ(waits.back().rowText(12).find(kFaultText), std::string::npos);
}

TEST(FaultTest, RepliesAtTheFaultScreen) {
  const std::size_t n = 2000;
  // "Q" and "q" end the program where it stood (blanks around the reply do not count).
  for (const char* reply : {"Q", "q", " Q "}) {
    SCOPED_TRACE(reply);
    ScheduleRun run;
    run.memoryPrinter.failAt(n, ErrorCode::deviceFault);
    printWithReplies(run, {reply});
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.backToMenu);
    EXPECT_EQ(run.memoryPrinter.bytes(), cleanPrintout().substr(0, n));
    EXPECT_EQ(run.host.screen().rowText(12), std::string(80, ' '));
  }
  // Every other reply sends the step again.
  for (const char* reply : {"", "QUIT", "N", "QQ"}) {
    SCOPED_TRACE(reply);
    ScheduleRun run;
    run.memoryPrinter.failAt(n, ErrorCode::deviceFault);
    printWithReplies(run, {reply});
    EXPECT_TRUE(run.backToMenu);
    EXPECT_EQ(difference(run.memoryPrinter.bytes(), retried(n)), "");
  }
}

// A printer that goes off at one byte and stays off for a number of tries.
class StubbornPrinter : public console::PrinterPort {
 public:
  StubbornPrinter(std::size_t at, int tries) : at_(at), tries_(tries) {}
  void open() override { memory.open(); }
  void finish() override { memory.finish(); }
  void close() override { memory.close(); }
  void write(std::uint8_t byte) override {
    if (memory.bytes().size() == at_) off_ = true;
    if (off_ && tries_ > 0) {
      --tries_;
      console::raise(ErrorCode::deviceFault);
    }
    memory.write(byte);
  }
  console::MemoryPrinter memory;

 private:
  std::size_t at_;
  int tries_;
  bool off_ = false;
};

TEST(FaultTest, EnterWhileStillOffBringsTheScreenBack) {
  const std::size_t n = 3000;
  StubbornPrinter printer(n, 3);
  ScheduleRun run(printer);
  printWithReplies(run, {"", "", ""});
  EXPECT_EQ(faultScreens(run), 3);
  EXPECT_TRUE(run.backToMenu);
  EXPECT_EQ(difference(printer.memory.bytes(), retried(n)), "");
}

TEST(FaultTest, CompleteOnlyOnceThePrinterHasTakenTheWholePrintout) {
  // The printer fails to take the job twice at its end: two fault screens, each Enter asks it
  // again, and "printing Complete" comes only after the printer has taken it.
  // The keys: the printer-ready prompt, the two new sheets, then the replies at the end.
  auto printFaultingAtTheEnd = [](ScheduleRun& run, int faults, const std::string& replies) {
    run.memoryPrinter.failFinish(ErrorCode::deviceFault, faults);
    run.host.press("x\r\r" + replies);
    run.run(loanTerms(Device::printer, 1000, 12, 120));
  };
  ScheduleRun run;
  printFaultingAtTheEnd(run, 2, "\r\r");
  EXPECT_EQ(faultScreens(run), 2);
  EXPECT_EQ(run.memoryPrinter.finishes(), 1);
  EXPECT_TRUE(run.backToMenu);
  EXPECT_EQ(difference(run.memoryPrinter.bytes(), cleanPrintout()), "");
  const auto& waits = run.host.waits();
  auto shows = [](const console::Snapshot& screen, const std::string& text) {
    for (int row = 10; row <= 24; ++row) {
      if (screen.rowText(row).find(text) != std::string::npos) return true;
    }
    return false;
  };
  const auto lastFault = std::find_if(
      waits.rbegin(), waits.rend(), [&](const auto& screen) { return shows(screen, kFaultText); });
  const auto complete = std::find_if(waits.begin(), waits.end(), [&](const auto& screen) {
    return shows(screen, "printing Complete");
  });
  ASSERT_NE(lastFault, waits.rend());
  ASSERT_NE(complete, waits.end());
  EXPECT_LT(waits.rend() - lastFault - 1, complete - waits.begin());

  // "Q" at that screen ends the program without "printing Complete".
  ScheduleRun quit;
  printFaultingAtTheEnd(quit, 1, "Q\r");
  EXPECT_EQ(faultScreens(quit), 1);
  EXPECT_EQ(quit.status, 0);
  EXPECT_FALSE(quit.backToMenu);
  for (const auto& screen : quit.host.waits()) EXPECT_FALSE(shows(screen, "printing Complete"));
}

// A printer that takes too long at the end of the job, twice; while it is waited for again after
// the first fault screen, keys are typed.
class SlowAtTheEnd : public console::PrinterPort {
 public:
  void open() override { memory.open(); }
  void write(std::uint8_t byte) override { memory.write(byte); }
  void close() override { memory.close(); }
  void finish() override {
    if (++finishes_ > 2) return memory.finish();
    if (finishes_ == 2) {
      screenWhileRetried = host->screen();
      host->type(typedWhileRetried);
    }
    console::raise(ErrorCode::deviceTimeout);
  }
  console::HeadlessHost* host = nullptr;
  std::string typedWhileRetried;
  console::MemoryPrinter memory;
  console::Snapshot screenWhileRetried;

 private:
  int finishes_ = 0;
};

// Enter at the fault screen: the fault is gone from the screen while the printer is waited for
// again, and what is typed then answers the next fault screen, "Q" included. Keys typed before
// a fault screen that follows a key taken are still dropped (the prompts' Enter below).
TEST(FaultTest, KeysTypedWhileAStepIsSentAgainAnswerTheNextFaultScreen) {
  struct Case {
    const char* typedWhileRetried;
    int status;
    bool backToMenu;
  };
  for (const Case& c : {Case{"q\r", 0, false}, Case{"\r", 0, true}}) {
    SCOPED_TRACE(c.typedWhileRetried);
    SlowAtTheEnd printer;
    ScheduleRun run(printer);
    printer.host = &run.host;
    printer.typedWhileRetried = c.typedWhileRetried;
    run.host.press("x\r\r\r");  // the printer-ready prompt, the two new sheets, the first reply
    run.run(loanTerms(Device::printer, 1000, 12, 120));
    EXPECT_EQ(printer.screenWhileRetried.rowText(12).find(kFaultText), std::string::npos);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.backToMenu, c.backToMenu);
    EXPECT_FALSE(run.scriptExhausted);
  }
}

TEST(FaultTest, NoPrinterWhenTheChannelOpens) {
  // The channel opens before the printer-ready prompt: the fault screen comes first.
  {
    ScheduleRun run;
    run.memoryPrinter.failOpen(ErrorCode::deviceUnavailable);
    run.host.press("\rx\r\r");
    run.run(loanTerms(Device::printer, 1000, 12, 120));
    EXPECT_EQ(faultScreens(run), 1);
    EXPECT_TRUE(run.backToMenu);
    EXPECT_EQ(difference(run.memoryPrinter.bytes(), cleanPrintout()), "");
  }
  {
    ScheduleRun run;
    run.memoryPrinter.setAbsent(true);
    run.host.press("\rQ\r");
    run.run(loanTerms(Device::printer, 1000, 12, 120));
    EXPECT_EQ(faultScreens(run), 2);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.backToMenu);
    EXPECT_EQ(run.memoryPrinter.bytes(), "");
  }
}

TEST(FaultTest, EveryOtherErrorEndsTheProgram) {
  // Not the printer's: the handler gives up, which the console answers with "No RESUME".
  for (ErrorCode code :
       {ErrorCode::illegalFunctionCall, ErrorCode::overflow, ErrorCode::divisionByZero,
        ErrorCode::typeMismatch, ErrorCode::badFileNameOrNumber, ErrorCode::fileAlreadyOpen}) {
    SCOPED_TRACE(static_cast<int>(code));
    console::HeadlessHost host;
    console::MemoryPrinter printer;
    console::Console console(host, printer, "LOANTAB");
    host.pressAt(1000, "x");  // for the fatal error stop, after its short delay
    int attempts = 0;
    const int status = console::runProgram(console, [&](console::Console& c) {
      c.installHandler(PrinterFaultHandler(c));
      c.step([&] {
        if (++attempts == 1) console::raise(code);
      });
    });
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(status, console::kFatalStatus);
    ASSERT_FALSE(host.waits().empty());
    const console::Snapshot& stop = host.waits().back();
    std::string screen;
    for (int row = 1; row <= 25; ++row) screen += stop.rowText(row) + "\n";
    EXPECT_NE(screen.find("No RESUME"), std::string::npos) << screen;
    EXPECT_EQ(screen.find(kFaultText), std::string::npos) << screen;
  }
}

}  // namespace
}  // namespace loantab
