// The error handler and the output step, the fatal error stop, the break and the program end.
#include "console/program.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/channel.hpp"
#include "console/console.hpp"
#include "console/headless/headless_run.hpp"
#include "tests/support/expect.hpp"

namespace console {
namespace {

// Checks what errors and program ends leave behind: the exit status, the printed bytes and the
// screen rows. Each test passes a program body to HeadlessRun; an error raised in it goes to the
// installed handler, if there is one, whose decision repeats the step, ends the program or leads
// to the fatal stop. That stop shows its message and waits for a key, so a test that expects
// kFatalStatus has to queue a key before the run. Rows and bytes are read from the run's console
// and printer afterwards.
const std::string kHitAnyKey = "Hit any key to return to system";

TEST(ErrorTest, EveryCodeHasItsMessage) {
  struct Case {
    int code;
    const char* text;
  };
  // The codes are plain numbers cast to ErrorCode, which ties each text to its number rather than
  // to an enumerator's name.
  for (const Case& c :
       {Case{5, "Illegal function call"}, Case{6, "Overflow"}, Case{11, "Division by zero"},
        Case{13, "Type mismatch"}, Case{19, "No RESUME"}, Case{24, "Device timeout"},
        Case{25, "Device fault"}, Case{27, "Out of paper"}, Case{52, "Bad file name or number"},
        Case{55, "File already open"}, Case{57, "Device I/O error"},
        Case{68, "Device unavailable"}}) {
    EXPECT_STREQ(errorMessage(static_cast<ErrorCode>(c.code)), c.text) << c.code;
  }
}

// A printer that fails at byte 4 on the first try; the handler counts its calls.
struct FaultyPrint {
  // Has to stay above channel, which is built from run.console: members are initialised in the
  // order they are declared.
  HeadlessRun run{"LOANTAB"};
  OutputChannel channel{run.console};
  std::vector<ErrorCode> handled;

  std::optional<int> print(HandlerResult decision) {
    // "one " fills bytes 0 to 3, so the fault hits the "t" of "two", when the step's first item is
    // already on paper.
    run.printer.failAt(4, ErrorCode::deviceFault);
    return run.run([&](Console& c) {
      c.installHandler([&](ErrorCode code) {
        handled.push_back(code);
        return decision;
      });
      channel.open("LPT1:");
      // Only this body is repeated on resume; the open before it and the line after it lie outside
      // the step and run at most once.
      c.step([&] {
        channel.printText("one ");
        channel.printText("two", ItemEnding::lineEnd);
      });
      channel.printText("after", ItemEnding::lineEnd);
    });
  }
};

TEST(HandlerTest, ResumePerformsTheStepAgainFromItsFirstItem) {
  FaultyPrint p;
  EXPECT_EQ(p.print(HandlerResult::resume), 0);
  EXPECT_EQ(p.handled, std::vector<ErrorCode>{ErrorCode::deviceFault});
  // The accepted "one " is ended as a line of its own; the step starts again at column 1.
  EXPECT_EQ(p.run.printer.bytes(), "one \r\none two\r\nafter\r\n");
}

TEST(HandlerTest, GivingUpIsNoResume) {
  FaultyPrint p;
  p.run.host.press("x");
  EXPECT_EQ(p.print(HandlerResult::giveUp), kFatalStatus);
  EXPECT_EQ(p.run.printer.bytes(), "one ");
  EXPECT_FALSE(p.channel.isOpen());
  // The message names the program given to HeadlessRun and starts on row 1, because nothing was on
  // the screen before it.
  expectRows(snapshotOf(p.run.console),
             {{1, "No RESUME in LOANTAB"}, {2, ""}, {3, kHitAnyKey}, {4, ""}});
}

TEST(HandlerTest, HandlerCanEndTheProgram) {
  HeadlessRun run;
  OutputChannel channel(run.console);
  run.printer.failAt(0, ErrorCode::deviceFault);
  EXPECT_EQ(run.run([&](Console& c) {
    // The lambda has no return statement, so its result type must be spelled out; endProgram
    // leaves the handler without coming back, and the run gives 0 although the step never
    // completed.
    c.installHandler([&](ErrorCode) -> HandlerResult { c.endProgram(); });
    channel.open("LPT1:");
    c.step([&] { channel.printText("x"); });
  }),
            0);
  EXPECT_FALSE(run.printer.isOpen());
}

TEST(HandlerTest, ErrorWhileHandlingIsFatal) {
  HeadlessRun run;
  run.host.press("x");
  int calls = 0;
  EXPECT_EQ(run.run([&](Console& c) {
    c.installHandler([&](ErrorCode) -> HandlerResult {
      ++calls;
      c.locate(1, 99);  // 5, raised inside the handler
      return HandlerResult::resume;
    });
    c.step([] { raise(ErrorCode::outOfPaper); });
  }),
            kFatalStatus);
  // The handler is not called for its own error, and the stop reports that newer error, 5, instead
  // of the 27 that started it.
  EXPECT_EQ(calls, 1);
  expectRows(snapshotOf(run.console), {{1, "Illegal function call in TEST"}});
}

TEST(HandlerTest, ErrorOutsideAStepGoesToTheHandlerThenStops) {
  HeadlessRun run;
  run.host.press("x");
  std::vector<ErrorCode> handled;
  EXPECT_EQ(run.run([&](Console& c) {
    c.installHandler([&](ErrorCode code) {
      handled.push_back(code);
      return HandlerResult::resume;  // impossible here
    });
    raise(ErrorCode::divisionByZero);
  }),
            kFatalStatus);
  EXPECT_EQ(handled, std::vector<ErrorCode>{ErrorCode::divisionByZero});
  // With no step to repeat, resume ends like giving up: the handler saw the division by zero, but
  // the screen names the missing RESUME.
  expectRows(snapshotOf(run.console), {{1, "No RESUME in TEST"}});
}

TEST(FatalStopTest, ScreenOfTheStop) {
  HeadlessRun run{"QUIKPMT"};
  run.host.type("typed ahead");
  run.host.press("x");
  EXPECT_EQ(run.run([](Console& c) {
    c.clearAll();
    c.printText("12345");
    raise(ErrorCode::overflow);
  }),
            kFatalStatus);
  // A new line first, the message with where it stopped, an empty row, the prompt; the key the
  // stop waited for gives a line end.
  const Snapshot& atWait = run.host.waits().back();
  expectRows(atWait, {{1, "12345"}, {2, "Overflow in QUIKPMT"}, {3, ""}, {4, kHitAnyKey}});
  EXPECT_EQ(atWait.cursorRow, 4);
  EXPECT_FALSE(atWait.cursorVisible);
  EXPECT_EQ(run.console.screen().cursorRow(), 5);
  EXPECT_EQ(run.host.keysLeft(), 0u);  // the typed-ahead keys were discarded, not taken
}

TEST(FatalStopTest, KeysArrivingDuringTheDelayAreDiscarded) {
  HeadlessRun run;
  run.host.pressAt(100, "early");
  run.host.pressAt(5000, "late");
  EXPECT_EQ(run.run([](Console&) { raise(ErrorCode::typeMismatch); }), kFatalStatus);
  // The clock shows which key ended the wait: had the early one counted, the run would have ended
  // before 5000.
  EXPECT_EQ(run.host.nowMs(), 5000);

  // With no key queued the wait cannot end, so the run gives no status and the message is found in
  // exhausted.
  HeadlessRun none;
  EXPECT_FALSE(none.run([](Console&) { raise(ErrorCode::typeMismatch); }));
  EXPECT_NE(none.exhausted.find("Type mismatch in TEST"), std::string::npos);
}

TEST(FatalStopTest, StartsOnANewLineOnlyWhenNeeded) {
  HeadlessRun atStart;
  atStart.host.press("x");
  atStart.run([](Console& c) {
    c.printText("row", ItemEnding::lineEnd);
    raise(ErrorCode::overflow);
  });
  expectRows(snapshotOf(atStart.console), {{1, "row"}, {2, "Overflow in TEST"}});

  HeadlessRun pending;  // a pending wrap is not column 1
  pending.host.press("x");
  pending.run([](Console& c) {
    c.printText(std::string(80, '-'));
    raise(ErrorCode::overflow);
  });
  // The 80 characters fill row 1 exactly, and the message follows on row 2 with no empty row
  // between.
  expectRows(snapshotOf(pending.console), {{1, std::string(80, '-')}, {2, "Overflow in TEST"}});
}

TEST(ProgramEndTest, EndProgramAndTheEndOfTheEntryGiveZero) {
  HeadlessRun run;
  EXPECT_EQ(run.run([](Console& c) {
    c.printText("kept");
    c.endProgram();
  }),
            0);
  // A normal end shows no message or prompt and needs no key.
  expectRows(snapshotOf(run.console), {{1, "kept"}, {2, ""}});
  HeadlessRun plain;
  EXPECT_EQ(plain.run([](Console&) {}), 0);
}

}  // namespace
}  // namespace console
