// The printer backends: files and devices, commands through a pipe, the default printer, and
// what every kind of write failure means. The errno cases run on a scripted system; the rest on
// real files and processes in a temporary directory.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "console/printer/command_printer.hpp"
#include "console/printer/default_printer.hpp"
#include "console/printer/device_write.hpp"
#include "console/printer/path_printer.hpp"
#include "console/printer/printer_setting.hpp"
#include "console/stop_request.hpp"
#include "tests/support/expect.hpp"

extern char** environ;

namespace console {
namespace {

namespace fs = std::filesystem;

// As every program does from its start: a write to a pipe whose reader has gone fails with EPIPE.
const bool kBrokenPipesAreErrors = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;

// A device whose writes fail with the errno values given, in turn (0: the byte is taken), on a
// clock that only moves while the printer is waited for.
class ScriptedSystem : public PrinterSystem {
 public:
  std::deque<int> results;
  int alwaysAfter = 0;           // the result once the list is used up
  std::size_t chunk = SIZE_MAX;  // the most a write takes
  bool stop = false;
  std::string taken;
  std::int64_t clock = 0;

  int open(const char*, int) override { return 3; }
  void close(int) override {}
  void abortOnFault(int) override {}
  bool isPipe(int) override { return false; }
  ssize_t write(int, const void* data, std::size_t size) override {
    int result = alwaysAfter;
    if (!results.empty()) {
      result = results.front();
      results.pop_front();
    }
    if (result != 0) {
      errno = result;
      return -1;
    }
    size = std::min(size, chunk);
    taken.append(static_cast<const char*>(data), size);
    return static_cast<ssize_t>(size);
  }
  void waitWritable(int, int ms) override { clock += ms; }
  void sleepMs(int ms) override { clock += ms; }
  std::int64_t nowMs() override { return clock; }
  bool stopRequested() override { return stop; }

  // One command at a time, that ends when told to, with the status given.
  int spawns = 0;
  std::optional<int> exit;
  std::vector<int> signals;
  Child spawn(const std::vector<std::string>&) override {
    ++spawns;
    return {42, 3};
  }
  std::optional<int> endStatus(pid_t) override { return exit; }
  std::size_t unread(int) override { return 0; }
  bool signalGroup(pid_t, int signal) override {
    if (signal == 0) return !exit;
    signals.push_back(signal);
    if (signal == SIGKILL) exit = SIGKILL;
    return true;
  }
};

void writeAll(PrinterPort& printer, std::string_view bytes) {
  for (char byte : bytes) printer.write(static_cast<std::uint8_t>(byte));
}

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

TEST(PrinterBackendsTest, AStopGivesUpTheWaitForABusyPrinterAtOnce) {
  ScriptedSystem system;
  system.alwaysAfter = EAGAIN;
  system.stop = true;
  PathPrinter printer("/dev/lp0", PathPrinter::Mode::device, system);
  printer.open();
  expectError([&] { printer.write('A'); }, ErrorCode::deviceTimeout);
  EXPECT_EQ(system.clock, 0);
}

// A temporary directory, removed at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "lw-printer-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() { fs::remove_all(path_); }
  fs::path operator/(const char* name) const { return path_ / name; }

 private:
  fs::path path_;
};

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Waits until a command has written what it should (commands finish on their own).
std::string contentsWhen(const fs::path& path, std::size_t size) {
  for (int tries = 0; tries < 500 && contents(path).size() < size; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return contents(path);
}

void waitFor(const fs::path& path) {
  for (int tries = 0; tries < 500 && !fs::exists(path); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(fs::exists(path)) << path;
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
    while (::waitid(P_PID, last_, &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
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

// Starts a shell script in the background: a reader of a named pipe, waited for with ended().
pid_t startShell(const std::string& script) {
  const char* argv[] = {"/bin/sh", "-c", script.c_str(), nullptr};
  pid_t pid = -1;
  posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ);
  return pid;
}

void ended(pid_t pid) {
  while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// Repeats a printer call that gives 25 while its named pipe has no reader, until the reader
// started just before has opened it.
void retryUntilRead(const std::function<void()>& call) {
  for (int tries = 0;; ++tries) {
    try {
      call();
      return;
    } catch (const ConsoleError& error) {
      ASSERT_EQ(error.code(), ErrorCode::deviceFault);
      ASSERT_LT(tries, 500) << "the new reader never came";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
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
      expectError([&] { printer.write(job.back()); }, ErrorCode::deviceFault);
      retry = [&] {
        printer.write(job.back());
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
  std::ofstream(device).close();
  DefaultPrinter printer(placesWith({(dir / "usb-lp0").string(), device.string()},
                                    "system default destination: desk", dir / "queue"));
  printer.open();
  writeAll(printer, "A\xCD\r\n");
  printer.close();
  EXPECT_EQ(contents(device), "A\xCD\r\n");
  EXPECT_FALSE(fs::exists(dir / "usb-lp0"));  // a device is never created
  EXPECT_FALSE(fs::exists(dir / "queue"));
}

TEST(PrinterBackendsTest, WithoutADeviceTheDefaultQueueGetsUtf8Text) {
  TempDir dir;
  const fs::path queue = dir / "queue";
  DefaultPrinter printer(
      placesWith({(dir / "lp0").string()}, "system default destination: desk", queue));
  printer.open();
  writeAll(printer, "A\xCD\xBA\xC9\r\n\f");
  EXPECT_FALSE(fs::exists(queue));  // the queue gets the job whole, at its end
  printer.finish();
  EXPECT_EQ(contents(queue), "A═║╔\r\n\f");
  printer.close();
}

TEST(PrinterBackendsTest, AQueueThatRefusesTheJobIsAFaultAndTakesItWholeLater) {
  TempDir dir;
  const fs::path queue = dir / "queue";
  const fs::path accepting = dir / "accepting";
  DefaultPrinterPlaces places = placesWith({}, "system default destination: desk", queue);
  places.queueCommand = {"/bin/sh", "-c",
                         "[ -e '" + accepting.string() + "' ] && cat > '" + queue.string() + "'"};
  DefaultPrinter printer(places);
  printer.open();
  writeAll(printer, "job\r\n");
  expectError([&] { printer.finish(); }, ErrorCode::deviceFault);
  std::ofstream(accepting).close();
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
  noQueueCommands.queueQuery = {"/nonexistent/lpstat", "-d"};
  DefaultPrinter printer(noQueueCommands);
  expectError([&] { printer.open(); }, ErrorCode::deviceUnavailable);
}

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
