// A printer that is a command fed through a pipe. SIGPIPE is ignored, so a command that has
// gone shows as EPIPE instead of ending the program.
#include "console/printer/command_printer.hpp"

#include <csignal>
#include <string_view>

#include "console/cp437.hpp"
#include "console/errors.hpp"
#include "console/printer/device_write.hpp"

namespace console {

namespace {

std::string encode(std::uint8_t byte, CommandPrinter::Encoding encoding) {
  if (encoding == CommandPrinter::Encoding::raw || byte < 32) {
    return std::string(1, static_cast<char>(byte));
  }
  return cp437ToUtf8(std::string(1, static_cast<char>(byte)));
}

}  // namespace

CommandPrinter::CommandPrinter(std::vector<std::string> argv, Encoding encoding,
                               PrinterSystem& system)
    : argv_(std::move(argv)), encoding_(encoding), system_(system) {}

CommandPrinter::~CommandPrinter() {
  close();
  reapEnded();
}

bool CommandPrinter::start() {
  std::signal(SIGPIPE, SIG_IGN);
  reapEnded();
  child_ = system_.spawn(argv_);
  return child_.pid >= 0;
}

void CommandPrinter::stop() {
  if (child_.pid < 0) return;
  system_.close(child_.input);
  if (!system_.hasEnded(child_.pid)) finishing_.push_back(child_.pid);
  child_ = {};
}

void CommandPrinter::reapEnded() {
  std::erase_if(finishing_, [this](pid_t pid) { return system_.hasEnded(pid); });
}

void CommandPrinter::open() {
  close();
  if (!start()) raise(ErrorCode::deviceUnavailable);
  open_ = true;
}

void CommandPrinter::write(std::uint8_t byte) {
  if (!open_) raise(ErrorCode::deviceIoError);
  if (child_.pid < 0 && !start()) raise(ErrorCode::deviceFault);
  if (system_.hasEnded(child_.pid)) {
    system_.close(child_.input);
    child_ = {};
    raise(ErrorCode::deviceFault);
  }
  try {
    sendBytes(system_, child_.input, encode(byte, encoding_));
  } catch (const ConsoleError& error) {
    if (error.code() == ErrorCode::deviceFault) stop();
    throw;
  }
}

void CommandPrinter::close() {
  stop();
  open_ = false;
}

}  // namespace console
