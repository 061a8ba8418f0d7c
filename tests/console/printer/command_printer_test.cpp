// A command through a pipe behind the printer setting: the bytes it gets, how its end is checked,
// and what a fresh run gets again after a failure.
#include "console/printer/command_printer.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>

#include "console/printer/device_write.hpp"
#include "console/printer/printer_setting.hpp"
#include "tests/console/printer/printer_fixture.hpp"
#include "tests/support/expect.hpp"

namespace console {
namespace {

using namespace printer_test;

// A command's pipe that breaks in the middle of a character's UTF-8: the characters it took
// whole count as taken and stay in the job, which a fresh run gets again before the rest.
TEST(PrinterBackendsTest, ACommandKeepsInTheJobTheCharactersItsPipeTookWhole) {
  ScriptedSystem system;
  system.chunk = 2;
  system.results = {0, 0, EPIPE};
  CommandPrinter printer({"lp"}, CommandPrinter::Encoding::utf8Text,
                         CommandPrinter::Delivery::stream, system);
  printer.open();
  std::string_view bytes = "A\xCD\xBA";  // A, then two box characters of 3 bytes each
  expectError([&] { printer.send(bytes); }, ErrorCode::deviceFault);
  EXPECT_EQ(bytes, "\xBA");
  EXPECT_EQ(system.taken, "A\xE2\x95\x90");
  system.exit.reset();  // the next run goes on
  system.results.clear();
  system.taken.clear();
  printer.send(bytes);
  EXPECT_EQ(system.taken, "A\xE2\x95\x90\xE2\x95\x91");
  EXPECT_EQ(system.spawns, 2);
}

TEST(PrinterBackendsTest, ACommandThatTakesTooLongToEndIsWaitedForAgainNotStartedAgain) {
  ScriptedSystem system;
  CommandPrinter printer({"print"}, CommandPrinter::Encoding::raw, CommandPrinter::Delivery::stream,
                         system);
  printer.open();
  printer.write('A');
  expectError([&] { printer.finish(); }, ErrorCode::deviceTimeout);
  EXPECT_GE(system.clock, kNoProgressMs);
  EXPECT_LT(system.clock, kNoProgressMs + 1000);
  system.exit = 0;  // it ends after all
  printer.finish();
  EXPECT_EQ(system.spawns, 1);
  EXPECT_EQ(system.taken, "A");
  EXPECT_TRUE(system.signals.empty());

  // A stop gives the wait up at once; closing ends the command: SIGTERM, then SIGKILL when it
  // is still there a second later.
  system.exit.reset();
  system.stop = true;
  const std::int64_t before = system.clock;
  printer.write('B');
  expectError([&] { printer.finish(); }, ErrorCode::deviceTimeout);
  EXPECT_EQ(system.clock, before);
  printer.close();
  EXPECT_EQ(system.signals, (std::vector<int>{SIGTERM, SIGKILL}));
}

TEST(PrinterBackendsTest, AFreshRunThatTakesTooLongGoesOnWhereItStopped) {
  ScriptedSystem system;
  CommandPrinter printer({"print"}, CommandPrinter::Encoding::raw, CommandPrinter::Delivery::stream,
                         system);
  printer.open();
  writeAll(printer, "abc");
  // The command fails; the fresh run takes two bytes of "abc" again, then nothing for a while.
  system.exit = 3 << 8;
  expectError([&] { printer.write('d'); }, ErrorCode::deviceFault);
  system.exit.reset();
  system.chunk = 2;
  system.results = {0};
  system.alwaysAfter = EAGAIN;
  expectError([&] { printer.write('d'); }, ErrorCode::deviceTimeout);
  EXPECT_EQ(system.taken, "abcab");
  system.alwaysAfter = 0;
  printer.write('d');
  EXPECT_EQ(system.taken, "abcabcd");

  // The same at the end of the job: the run after a failed end gets the rest, not nothing.
  system.exit = 3 << 8;
  expectError([&] { printer.finish(); }, ErrorCode::deviceFault);
  system.exit.reset();
  system.taken.clear();
  system.results = {0};
  system.alwaysAfter = EAGAIN;
  expectError([&] { printer.finish(); }, ErrorCode::deviceTimeout);
  system.alwaysAfter = 0;
  system.exit = 0;
  printer.finish();
  EXPECT_EQ(system.taken, "abcd");
  EXPECT_EQ(system.spawns, 3);
}

TEST(PrinterBackendsTest, ACommandGetsTheBytesUnchanged) {
  TempDir dir;
  const fs::path out = dir / "out";
  const std::string setting = "|cat >> '" + out.string() + "'";
  std::unique_ptr<PrinterPort> printer = printerFromSetting(setting.c_str());
  printer->open();
  writeAll(*printer, "A\xCD\xBA\r\n");
  printer->close();
  EXPECT_EQ(contentsWhen(out, 5), "A\xCD\xBA\r\n");
}

TEST(PrinterBackendsTest, AnEndedCommandIsAFaultAndTheNextByteStartsItAgain) {
  TempDir dir;
  const fs::path out = dir / "out";
  const fs::path done = dir / "done";
  CommandPrinter printer(
      {"/bin/sh", "-c", "head -c 2 >> '" + out.string() + "'; touch '" + done.string() + "'"},
      CommandPrinter::Encoding::raw);
  printer.open();
  writeAll(printer, "ab");
  waitFor(done);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the shell ends after touch
  fs::remove(done);
  expectError([&] { printer.write('c'); }, ErrorCode::deviceFault);
  printer.write('d');
  printer.write('e');
  waitFor(done);
  EXPECT_EQ(contents(out), "abde");
  printer.close();
}

TEST(PrinterBackendsTest, ACommandThatStopsReadingIsAFaultNotTheEndOfTheProgram) {
  TempDir dir;
  const fs::path closed = dir / "closed";
  // The command closes its input and goes on running: the write meets a broken pipe, which
  // would end the program if SIGPIPE were not ignored.
  CommandPrinter printer({"/bin/sh", "-c", "exec 0<&-; touch '" + closed.string() + "'; sleep 1"},
                         CommandPrinter::Encoding::raw);
  printer.open();
  waitFor(closed);
  expectError([&] { printer.write('a'); }, ErrorCode::deviceFault);
  printer.close();
}

TEST(PrinterBackendsTest, ACommandThatCannotBeStartedIsNoPrinter) {
  CommandPrinter printer({"/nonexistent/printer-command"}, CommandPrinter::Encoding::raw);
  expectError([&] { printer.open(); }, ErrorCode::deviceUnavailable);
}

CommandPrinter shellPrinter(const std::string& script) {
  return CommandPrinter({"/bin/sh", "-c", script}, CommandPrinter::Encoding::raw);
}

// True while the process runs (a zombie that is not ours to reap has ended).
bool running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  for (int i = 0; i < 3 && stat >> field; ++i) {
  }
  return stat && field != "Z";
}

TEST(PrinterBackendsTest, TheEndOfAJobChecksHowTheCommandEnded) {
  TempDir dir;
  const std::string out = (dir / "out").string();
  const struct {
    std::string script;
    bool whole;
  } cases[] = {
      {"cat > '" + out + "'", true},
      {"sleep 1", false},                     // ends with the job unread
      {"cat >/dev/null; exit 3", false},      // reads it and fails
      {"cat >/dev/null; kill -9 $$", false},  // killed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    CommandPrinter printer = shellPrinter(c.script);
    printer.open();
    writeAll(printer, "job\r\n");
    if (c.whole) {
      printer.finish();
      EXPECT_EQ(contents(out), "job\r\n");  // written before finish returns
    } else {
      expectError([&] { printer.finish(); }, ErrorCode::deviceFault);
    }
    // Nothing is left to reap: the command was waited for.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    printer.close();
  }
}

TEST(PrinterBackendsTest, AJobThatFailedAtTheEndGoesWholeToAFreshRun) {
  TempDir dir;
  const fs::path out = dir / "out";
  const fs::path ok = dir / "ok";
  const fs::path runs = dir / "runs";
  CommandPrinter printer =
      shellPrinter("echo >> '" + runs.string() + "'; if [ -e '" + ok.string() +
                   "' ]; then cat > '" + out.string() + "'; else cat >/dev/null; exit 3; fi");
  printer.open();
  writeAll(printer, "page 1\r\n");
  writeAll(printer, "page 2\r\n");
  expectError([&] { printer.finish(); }, ErrorCode::deviceFault);
  std::ofstream(ok).close();
  printer.finish();
  EXPECT_EQ(contents(out), "page 1\r\npage 2\r\n");
  EXPECT_EQ(contents(runs), "\n\n");
  printer.finish();  // the job is taken: nothing runs again
  printer.close();
  EXPECT_EQ(contents(runs), "\n\n");
}

// The real system, keeping the last command it started.
class WatchedSystem : public PrinterSystem {
 public:
  Child spawn(const std::vector<std::string>& argv) override {
    Child child = PrinterSystem::spawn(argv);
    last_ = child.pid;
    return child;
  }
  // Until the last command has ended; it is left for the printer to reap.
  void waitUntilEnded() const {
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(last_), &info, WEXITED | WNOWAIT) != 0 &&
           errno == EINTR) {
    }
  }

 private:
  pid_t last_ = -1;
};

TEST(PrinterBackendsTest, AFreshRunGetsAgainWhatAnEndedRunDidNotPrint) {
  const std::string readLine = "IFS= read -r line; printf 'first:%s\\n' \"$line\" >> out";
  const struct {
    std::string reads;    // what the first run reads and prints
    std::string ends;     // how it ends then
    std::string sent;     // what it is sent before it ends
    std::string printed;  // by all runs together, once the fresh run has ended
  } cases[] = {
      {":", "exit 0", "one\n", "one\ntwo\n"},
      {readLine, "exit 0", "one\n", "first:one\ntwo\n"},  // the only run that printed
      {readLine, "exit 3", "one\nmore\n", "first:one\none\nmore\ntwo\n"},
      {readLine, "exit 3", "one\n", "first:one\none\ntwo\n"},
      {readLine, "kill -9 $$", "one\n", "first:one\none\ntwo\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ends + " after " + c.sent);
    TempDir dir;
    // The first run ends once the file go exists; every later run prints all it gets.
    const std::string script = "cd '" + (dir / "").string() +
                               "'; if [ -e first ]; then cat >> out; else touch first; " + c.reads +
                               "; until [ -e go ]; do sleep 0.01; done; " + c.ends + "; fi";
    WatchedSystem system;
    CommandPrinter printer({"/bin/sh", "-c", script}, CommandPrinter::Encoding::raw,
                           CommandPrinter::Delivery::stream, system);
    printer.open();
    writeAll(printer, c.sent);
    std::ofstream(dir / "go").close();
    system.waitUntilEnded();
    expectError([&] { printer.write('t'); }, ErrorCode::deviceFault);
    writeAll(printer, "two\n");  // the step again, from its first byte
    printer.finish();
    EXPECT_EQ(contents(dir / "out"), c.printed);
    printer.close();
  }
}

TEST(PrinterBackendsTest, ClosingEndsACommandAndEverythingItStarted) {
  TempDir dir;
  const fs::path pids = dir / "pids";
  // The shell, and a sleep it started in the background.
  CommandPrinter printer =
      shellPrinter("sleep 100 & echo $$ $! > '" + pids.string() + "'; cat >/dev/null; wait");
  printer.open();
  printer.write('a');
  for (int tries = 0; tries < 500 && contents(pids).find('\n') == std::string::npos; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::istringstream ids(contents(pids));
  pid_t shell = 0;
  pid_t sleeper = 0;
  ids >> shell >> sleeper;
  ASSERT_GT(sleeper, 0);
  ASSERT_TRUE(running(sleeper));
  const auto start = std::chrono::steady_clock::now();
  printer.close();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_FALSE(running(shell));
  EXPECT_FALSE(running(sleeper));
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

}  // namespace
}  // namespace console
