// What the printer backends' tests share: a scripted system with its own clock, a temporary
// directory, files read back, and shell readers started and waited for.
#pragma once

#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/printer/printer_system.hpp"
#include "console/printer_port.hpp"

namespace console::printer_test {

namespace fs = std::filesystem;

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

void writeAll(PrinterPort& printer, std::string_view bytes);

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

std::string contents(const fs::path& path);

// Waits until a command has written what it should (commands finish on their own).
std::string contentsWhen(const fs::path& path, std::size_t size);

void waitFor(const fs::path& path);

// Starts a shell script in the background: a reader of a named pipe, waited for with ended().
pid_t startShell(const std::string& script);

void ended(pid_t pid);

// Repeats a printer call that gives 25 while its named pipe has no reader, until the reader
// started just before has opened it.
void retryUntilRead(const std::function<void()>& call);

}  // namespace console::printer_test
