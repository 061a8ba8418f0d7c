// Writing printer bytes to a descriptor with a no-progress timer of its own: the printer
// drivers, opened to report faults at once, answer a busy printer with EAGAIN and never time out.
#include "console/printer/device_write.hpp"

#include <algorithm>
#include <cerrno>
#include <optional>

namespace console {

namespace {

// The longest single wait, so that a stop request is seen within 100 ms even when its signal
// comes just before the wait begins.
constexpr int kWaitSliceMs = 50;

}  // namespace

ErrorCode writeFailure(int error) {
  switch (error) {
    case ENOSPC:
      return ErrorCode::outOfPaper;
    case EIO:
    case ENODEV:
    case EPIPE:
      return ErrorCode::deviceFault;
    default:
      return ErrorCode::deviceIoError;
  }
}

// The no-progress time counts from the first write since the last progress that took nothing, so
// a device that takes every write at once never has the clock read.
void sendBytes(PrinterSystem& system, int fd, std::string_view& bytes) {
  std::optional<std::int64_t> deadline;
  while (!bytes.empty()) {
    const ssize_t written = system.write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      deadline.reset();
      continue;
    }
    const int error = written < 0 ? errno : EAGAIN;
    if (error != EAGAIN && error != EWOULDBLOCK && error != EINTR) raise(writeFailure(error));
    if (system.stopRequested()) raise(ErrorCode::deviceTimeout);
    if (error == EINTR) continue;
    const std::int64_t now = system.nowMs();
    if (!deadline) deadline = now + kNoProgressMs;
    const std::int64_t left = *deadline - now;
    if (left <= 0) raise(ErrorCode::deviceTimeout);
    system.waitWritable(fd, static_cast<int>(std::min<std::int64_t>(left, kWaitSliceMs)));
  }
}

bool waitDrained(PrinterSystem& system, int fd, const std::function<bool()>& gone) {
  std::size_t left = system.unread(fd);
  std::int64_t deadline = system.nowMs() + kNoProgressMs;
  while (left > 0) {
    if (gone()) return false;
    if (system.stopRequested() || system.nowMs() >= deadline) raise(ErrorCode::deviceTimeout);
    system.sleepMs(kPollMs);
    const std::size_t now = system.unread(fd);
    if (now < left) deadline = system.nowMs() + kNoProgressMs;
    left = now;
  }
  return true;
}

}  // namespace console
