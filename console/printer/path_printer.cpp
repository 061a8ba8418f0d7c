// A printer that is a file or a device node, opened non-blocking so that a printer that does not
// take a byte is reported after the no-progress time instead of hanging the program. Opening a
// named pipe non-blocking also fails at once (ENXIO) while it has no reader, instead of waiting.
#include "console/printer/path_printer.hpp"

#include <fcntl.h>

#include <string>
#include <string_view>

#include "console/errors.hpp"
#include "console/printer/device_write.hpp"

namespace console {

namespace {

constexpr int kOpenFlags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

}  // namespace

PathPrinter::PathPrinter(std::string path, Mode mode, PrinterSystem& system)
    : path_(std::move(path)), mode_(mode), system_(system) {}

PathPrinter::~PathPrinter() { close(); }

bool PathPrinter::tryOpen() {
  close();
  int flags = kOpenFlags;
  if (mode_ == Mode::append) flags |= O_APPEND | O_CREAT;
  fd_ = system_.open(path_.c_str(), flags);
  if (fd_ < 0) return false;
  system_.abortOnFault(fd_);
  pipe_ = system_.isPipe(fd_);
  return true;
}

void PathPrinter::open() {
  if (!tryOpen()) raise(ErrorCode::deviceUnavailable);
}

// The named pipe again, for a new reader; none yet (or the pipe gone) is still the fault.
void PathPrinter::reopen() {
  fd_ = system_.open(path_.c_str(), kOpenFlags);
  if (fd_ < 0) raise(ErrorCode::deviceFault);
  job_.restart();
}

void PathPrinter::deliver() {
  try {
    job_.deliver(system_, fd_);
  } catch (const ConsoleError& error) {
    if (error.code() == ErrorCode::deviceFault) readerLeft();  // a broken pipe
    throw;
  }
}

// What is still in the pipe was never read. It is closed at once: a new reader then waits for
// the next attempt instead of reading the rest of a pipe that is about to close.
void PathPrinter::readerLeft() {
  job_.takenAllBut(system_.unread(fd_));
  system_.close(fd_);
  fd_ = -1;
}

void PathPrinter::write(std::uint8_t byte) {
  const char data = static_cast<char>(byte);
  std::string_view bytes(&data, 1);
  send(bytes);
}

void PathPrinter::send(std::string_view& bytes) {
  if (fd_ < 0 && !pipe_) raise(ErrorCode::deviceIoError);
  if (!pipe_) {
    sendBytes(system_, fd_, bytes);
    return;
  }
  job_.add(
      bytes, [](std::uint8_t byte) { return std::string(1, static_cast<char>(byte)); },
      [&] {
        if (fd_ < 0) reopen();
        deliver();
      });
}

void PathPrinter::finish() {
  if (!pipe_) return;
  if (fd_ < 0) {
    if (job_.taken()) return;
    reopen();
  }
  deliver();
  if (!waitDrained(system_, fd_, [&] { return system_.readerGone(fd_); })) {
    readerLeft();
    raise(ErrorCode::deviceFault);
  }
  job_.clear();
}

void PathPrinter::close() {
  if (fd_ >= 0) system_.close(fd_);
  fd_ = -1;
  pipe_ = false;
  job_.clear();
}

}  // namespace console
