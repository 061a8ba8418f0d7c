#include "tests/console/printer/printer_fixture.hpp"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "console/errors.hpp"

extern char** environ;

namespace console::printer_test {
namespace {

// As every program does from its start: a write to a pipe whose reader has gone fails with EPIPE.
const bool kBrokenPipesAreErrors = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;

}  // namespace

void writeAll(PrinterPort& printer, std::string_view bytes) {
  for (char byte : bytes) printer.write(static_cast<std::uint8_t>(byte));
}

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

}  // namespace console::printer_test
