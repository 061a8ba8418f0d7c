// A printer that is a command fed through a pipe. A command that has gone shows as EPIPE, since
// every program ignores SIGPIPE from its start.
#include "console/printer/command_printer.hpp"

#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <string_view>

#include "console/cp437.hpp"
#include "console/errors.hpp"
#include "console/printer/device_write.hpp"

namespace console {

namespace {

// How long a command whose input is closed may take to end on its own before it is ended.
constexpr int kEndGraceMs = 250;
// How long an ended command may take to go after SIGTERM before SIGKILL.
constexpr int kTerminateGraceMs = 1000;
// Each of the three waits once a stop is requested: the program ends within 100 ms.
constexpr int kStopGraceMs = 30;
// How long the rest of a group may take to go after SIGKILL: a killed process goes at once.
constexpr int kKillGraceMs = 100;

std::string encode(std::uint8_t byte, CommandPrinter::Encoding encoding) {
  if (encoding == CommandPrinter::Encoding::raw || byte < 32) {
    return std::string(1, static_cast<char>(byte));
  }
  return cp437ToUtf8(std::string(1, static_cast<char>(byte)));
}

bool succeeded(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

}  // namespace

CommandPrinter::CommandPrinter(std::vector<std::string> argv, Encoding encoding, Delivery delivery,
                               PrinterSystem& system)
    : argv_(std::move(argv)), encoding_(encoding), delivery_(delivery), system_(system) {}

CommandPrinter::~CommandPrinter() { close(); }

bool CommandPrinter::start() {
  child_ = system_.spawn(argv_);
  endStatus_.reset();
  job_.restart();  // a fresh run first gets the part of the job that no earlier run took
  return child_.pid >= 0;
}

// Sends the running command the job from where it stands; a fault ends the run, so that the
// next attempt starts afresh.
void CommandPrinter::deliver() {
  try {
    job_.deliver(system_, child_.input);
  } catch (const ConsoleError& error) {
    if (error.code() == ErrorCode::deviceFault) endRun();
    throw;
  }
}

// Until the pipe is empty: the command has taken every byte.
void CommandPrinter::waitDrained() {
  const auto ended = [&] { return (endStatus_ = system_.endStatus(child_.pid)).has_value(); };
  if (!console::waitDrained(system_, child_.input, ended)) {
    endRun();  // ended with bytes it never read
    raise(ErrorCode::deviceFault);
  }
}

// The input is closed and the command is waited for; it must end with status 0.
void CommandPrinter::waitEnded() {
  if (child_.input >= 0) {
    system_.close(child_.input);
    child_.input = -1;
  }
  const std::int64_t deadline = system_.nowMs() + kNoProgressMs;
  while (!endStatus_ && !(endStatus_ = system_.endStatus(child_.pid))) {
    if (system_.stopRequested() || system_.nowMs() >= deadline) raise(ErrorCode::deviceTimeout);
    system_.sleepMs(kPollMs);
  }
  const bool whole = succeeded(*endStatus_);
  endRun();
  if (!whole) raise(ErrorCode::deviceFault);
}

// Closes the run's input and makes sure that nothing of it is left: the command is reaped, and
// it and what it started are ended when they do not end on their own. A run that read all it
// was sent and ended with status 0 has printed it; any other end leaves it to the next run.
void CommandPrinter::endRun() {
  if (child_.pid < 0) return;
  // Counted while the pipe is open: what is still in it when the command has gone is lost.
  // (A closed input was found empty before it was closed.)
  const std::size_t unread = child_.input >= 0 ? system_.unread(child_.input) : 0;
  if (child_.input >= 0) system_.close(child_.input);
  const pid_t group = child_.pid;
  // True once the command is reaped and its group has no process left; a stop request shortens
  // the wait to kStopGraceMs.
  auto waitGone = [&](int ms) {
    const std::int64_t start = system_.nowMs();
    for (;;) {
      if (!endStatus_) endStatus_ = system_.endStatus(group);
      if (endStatus_ && !system_.signalGroup(group, 0)) return true;
      const int limit = system_.stopRequested() ? std::min(ms, kStopGraceMs) : ms;
      if (system_.nowMs() - start >= limit) return false;
      system_.sleepMs(kPollMs);
    }
  };
  if (!waitGone(kEndGraceMs)) {
    system_.signalGroup(group, SIGTERM);
    if (!waitGone(kTerminateGraceMs)) {
      system_.signalGroup(group, SIGKILL);
      while (!endStatus_ && !(endStatus_ = system_.endStatus(group))) system_.sleepMs(kPollMs);
      // Never long: only a process stuck in the kernel outlives a SIGKILL.
      (void)waitGone(kKillGraceMs);
    }
  }
  if (unread == 0 && succeeded(*endStatus_)) job_.takenAllBut(0);
  child_ = {};
}

void CommandPrinter::open() {
  close();
  open_ = true;
  if (delivery_ == Delivery::spool) return;
  if (!start()) {
    open_ = false;
    raise(ErrorCode::deviceUnavailable);
  }
}

void CommandPrinter::write(std::uint8_t byte) {
  const char data = static_cast<char>(byte);
  std::string_view bytes(&data, 1);
  send(bytes);
}

void CommandPrinter::send(std::string_view& bytes) {
  if (!open_) raise(ErrorCode::deviceIoError);
  job_.add(
      bytes, [&](std::uint8_t byte) { return encode(byte, encoding_); },
      [&] {
        if (delivery_ == Delivery::spool) return;  // kept for finish
        if (child_.pid < 0 && !start()) raise(ErrorCode::deviceFault);
        if ((endStatus_ = system_.endStatus(child_.pid))) {
          endRun();
          raise(ErrorCode::deviceFault);
        }
        deliver();
      });
}

void CommandPrinter::finish() {
  if (!open_) return;
  if (child_.pid < 0) {
    if (job_.taken()) return;  // nothing printed, or all of it taken
    if (!start()) raise(ErrorCode::deviceFault);
  }
  if (child_.input >= 0) {
    deliver();
    waitDrained();
  }
  waitEnded();
  job_.clear();
}

void CommandPrinter::close() {
  endRun();
  job_.clear();
  open_ = false;
}

}  // namespace console
