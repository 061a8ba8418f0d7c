// The system calls behind the printer backends, behind one interface so that a test can replace
// any of them (a write failing with a chosen errno, a clock that jumps, a child that has ended).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace console {

/// A started command: its process and the write end of the pipe into its standard input.
struct Child {
  pid_t pid = -1;
  int input = -1;
};

class PrinterSystem {
 public:
  virtual ~PrinterSystem() = default;
  /// open(2); -1 with errno on failure.
  virtual int open(const char* path, int flags);
  /// write(2); -1 with errno on failure.
  virtual ssize_t write(int fd, const void* data, std::size_t size);
  virtual void close(int fd);
  /// Asks a printer driver to report faults at once instead of waiting (LPABORT); other files
  /// refuse the request, which does not matter.
  virtual void abortOnFault(int fd);
  /// Waits at most ms for the descriptor to take more output.
  virtual void waitWritable(int fd, int ms);
  /// A monotonic clock, in milliseconds.
  virtual std::int64_t nowMs();
  /// Pauses for ms milliseconds.
  virtual void sleepMs(int ms);
  /// Starts argv (argv[0] searched in PATH) in a process group of its own, with standard input
  /// from a new pipe and standard output and error on /dev/null; pid -1 with errno when it cannot
  /// be started. The group is noted (noteChildGroup) until signalGroup finds it empty.
  virtual Child spawn(const std::vector<std::string>& argv);
  /// The wait status once the process has ended (it is reaped then), nothing while it runs. A
  /// process that cannot be waited for any more counts as ended with a failure.
  virtual std::optional<int> endStatus(pid_t pid);
  /// The bytes written into a pipe that its reader has not taken yet.
  virtual std::size_t unread(int fd);
  /// True when fd is a pipe (a named pipe opened by its path included).
  virtual bool isPipe(int fd);
  /// True when nothing has the pipe that fd writes into open for reading any more.
  virtual bool readerGone(int fd);
  /// Sends the signal to every process of the group; false when the group has no process left
  /// (and it is forgotten then).
  virtual bool signalGroup(pid_t group, int signal);
  /// Runs argv and returns what it wrote on standard output, or nothing when it could not be
  /// run, did not finish within a few seconds or a stop was requested (seen within 100 ms); a
  /// helper that did not finish is ended with its group.
  virtual std::optional<std::string> output(const std::vector<std::string>& argv);
  /// True once a stop was requested (requestStop): a write waiting for the printer gives up.
  virtual bool stopRequested();

  /// Runs at the start of every pause of waitWritable, sleepMs and output: the program shows
  /// its screen again there when it was suspended and continued during a long wait.
  void setWhileWaiting(std::function<void()> hook) { whileWaiting_ = std::move(hook); }

 protected:
  void whileWaiting() {
    if (whileWaiting_) whileWaiting_();
  }

 private:
  std::function<void()> whileWaiting_;
};

/// The real system.
PrinterSystem& realPrinterSystem();

}  // namespace console
