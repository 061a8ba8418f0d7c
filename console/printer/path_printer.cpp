// A printer that is a file or a device node, opened non-blocking so that a printer that does not
// take a byte is reported after the no-progress time instead of hanging the program.
#include "console/printer/path_printer.hpp"

#include <fcntl.h>

#include "console/errors.hpp"
#include "console/printer/device_write.hpp"

namespace console {

PathPrinter::PathPrinter(std::string path, Mode mode, PrinterSystem& system)
    : path_(std::move(path)), mode_(mode), system_(system) {}

PathPrinter::~PathPrinter() { close(); }

bool PathPrinter::tryOpen() {
  close();
  int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (mode_ == Mode::append) flags |= O_APPEND | O_CREAT;
  fd_ = system_.open(path_.c_str(), flags);
  if (fd_ < 0) return false;
  system_.abortOnFault(fd_);
  return true;
}

void PathPrinter::open() {
  if (!tryOpen()) raise(ErrorCode::deviceUnavailable);
}

void PathPrinter::write(std::uint8_t byte) {
  if (fd_ < 0) raise(ErrorCode::deviceIoError);
  const char data = static_cast<char>(byte);
  std::string_view bytes(&data, 1);
  sendBytes(system_, fd_, bytes);
}

void PathPrinter::close() {
  if (fd_ < 0) return;
  system_.close(fd_);
  fd_ = -1;
}

}  // namespace console
