// Keys on the virtual clock: pollKey never waits, the pause and its ticks, keys pressed during a
// pause staying queued, keys typed ahead not ending it, the break check, and a script that runs
// out ending the run instead of hanging.
#include <gtest/gtest.h>

#include <string>

#include "console/console.hpp"
#include "console/headless/headless_run.hpp"
#include "console/program.hpp"
#include "tests/support/expect.hpp"

namespace console {
namespace {

TEST(KeyboardTest, PollKeyNeverWaits) {
  HeadlessRun run;
  EXPECT_EQ(run.console.pollKey(), "");
  run.host.type("a");
  run.host.typeKey(keys::down);
  EXPECT_EQ(run.console.pollKey(), "a");
  const Key down = run.console.pollKey();
  ASSERT_EQ(down.size(), 2u);
  EXPECT_EQ(down[0], '\0');
  EXPECT_EQ(down[1], 'P');
  EXPECT_EQ(run.console.pollKey(), "");
  EXPECT_EQ(run.host.nowMs(), 0);
  EXPECT_TRUE(run.host.waits().empty());
}

TEST(KeyboardTest, PauseLastsItsTicks) {
  struct Case {
    int seconds;
    std::int64_t ms;  // 36, 55 and 91 ticks of 18.2 per second
  };
  for (const Case& c : {Case{2, 1978}, Case{3, 3022}, Case{5, 5000}}) {
    HeadlessRun run;
    run.console.pause(c.seconds);
    EXPECT_EQ(run.host.nowMs(), c.ms) << c.seconds;
  }
}

TEST(KeyboardTest, KeyPressedDuringPauseEndsItAndStaysQueued) {
  HeadlessRun run;
  run.host.pressAt(1000, "k");
  run.console.pause(3);
  EXPECT_EQ(run.host.nowMs(), 1000);
  EXPECT_EQ(run.console.pollKey(), "k");
}

TEST(KeyboardTest, KeysWaitingBeforeThePauseDoNotEndIt) {
  HeadlessRun run;
  run.host.type("ab");
  run.console.pause(2);
  EXPECT_EQ(run.host.nowMs(), 1978);
  EXPECT_EQ(run.console.pollKey(), "a");
  EXPECT_EQ(run.console.pollKey(), "b");

  // A key pressed during the pause queues behind the ones already waiting.
  run.host.type("c");
  run.host.press("d");
  run.console.pause(5);
  EXPECT_EQ(run.console.pollKey(), "c");
  EXPECT_EQ(run.console.pollKey(), "d");
}

TEST(KeyboardTest, PauseOfZeroWaitsForAKeyOnly) {
  HeadlessRun run;
  run.host.pressAt(60'000, "z");
  run.console.pause(0);
  EXPECT_EQ(run.host.nowMs(), 60'000);
  EXPECT_EQ(run.console.waitKey(), "z");
}

TEST(KeyboardTest, ModifierAloneEndsAPauseButIsNoKey) {
  HeadlessRun run;
  run.host.pressAt(500, ModifierAlone{});  // Shift pressed alone
  run.host.pressAt(900, "m");
  run.console.pause(2);
  EXPECT_EQ(run.host.nowMs(), 500);
  EXPECT_EQ(run.console.pollKey(), "");
  EXPECT_EQ(run.console.waitKey(), "m");
}

TEST(KeyboardTest, WaitsRecordTheScreen) {
  HeadlessRun run;
  run.host.press("x");
  run.console.printText("before");
  EXPECT_EQ(run.console.waitKey(), "x");
  ASSERT_EQ(run.host.waits().size(), 1u);
  expectRows(run.host.waits()[0], {{1, "before"}});
}

TEST(KeyboardTest, UsedUpScriptEndsTheRun) {
  HeadlessRun run;
  EXPECT_THROW(run.console.waitKey(), ScriptExhausted);
  // A program that loops on pollKey waits as well.
  EXPECT_THROW(
      {
        while (run.console.pollKey().empty()) {
        }
      },
      ScriptExhausted);
}

TEST(KeyboardTest, BusyLoopGetsThePressedKey) {
  HeadlessRun run;
  run.host.press("q");
  Key key;
  while ((key = run.console.pollKey()).empty()) {
  }
  EXPECT_EQ(key, "q");
}

TEST(KeyboardTest, CheckBreakStopsOnCtrlCOrCtrlBreakTypedAhead) {
  for (const Key& breakKey : {keys::ctrlC, keys::ctrlBreak}) {
    HeadlessRun run;
    run.host.type("1");
    run.host.typeKey(breakKey);
    run.host.press("x");
    int steps = 0;
    EXPECT_EQ(run.run([&](Console& c) {
      ++steps;
      c.checkBreak();
      ++steps;
    }),
              kBreakStatus);
    EXPECT_EQ(steps, 1);
    expectRows(snapshotOf(run.console),
               {{1, "*Break*"}, {3, "Hit any key to return to system"}, {4, ""}});
  }

  // Without a Ctrl+C the keys stay for the program.
  HeadlessRun calm;
  calm.host.type("12");
  calm.console.checkBreak();
  EXPECT_EQ(calm.console.pollKey(), "1");
}

// A paste far longer than the queue: the first kTypeAheadKeys keys are kept in order, the rest
// dropped with one bell; once keys have been taken the queue fills again, with a bell of its own.
// A break typed after the flood still stops the program.
TEST(KeyboardTest, TheTypeAheadIsBoundedAndDropsTheExcessWithABell) {
  HeadlessRun run;
  std::string paste;
  for (std::size_t n = 0; n < kTypeAheadKeys + 5000; ++n) paste += static_cast<char>('a' + n % 26);
  run.host.type(paste);
  std::string taken;
  for (Key key; !(key = run.console.pollKey()).empty();) taken += key;
  EXPECT_EQ(taken, paste.substr(0, kTypeAheadKeys));
  EXPECT_EQ(run.host.bells(), 1);

  run.host.type(paste);
  EXPECT_EQ(run.console.pollKey(), "a");
  EXPECT_EQ(run.host.bells(), 2);
  run.host.type("xyz");
  run.console.checkBreak();  // takes them in while the queue has room for the x only
  Key last;
  for (Key key; !(key = run.console.pollKey()).empty();) last = key;
  EXPECT_EQ(last, "x");
  EXPECT_EQ(run.host.bells(), 3);

  HeadlessRun flooded;
  flooded.host.type(paste);
  flooded.host.typeKey(keys::ctrlC);
  flooded.host.press("x");
  EXPECT_EQ(flooded.run([](Console& c) { c.checkBreak(); }), kBreakStatus);
}

TEST(KeyboardTest, CapsLockIsTheHostsJob) {
  HeadlessRun run;
  run.console.forceCapsLock();
  EXPECT_TRUE(run.host.capsLockForced());
}

}  // namespace
}  // namespace console
