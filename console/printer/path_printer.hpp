// A printer that is a file or a device node: every byte is written to it as it is sent.
#pragma once

#include <string>

#include "console/printer/printer_port.hpp"
#include "console/printer/printer_system.hpp"

namespace console {

class PathPrinter : public PrinterPort {
 public:
  enum class Mode {
    append,  // a file (created when missing) or a device named by the user: bytes appended
    device,  // a raw printer device, which must exist
  };

  PathPrinter(std::string path, Mode mode, PrinterSystem& system = realPrinterSystem());
  ~PathPrinter() override;
  PathPrinter(const PathPrinter&) = delete;
  PathPrinter& operator=(const PathPrinter&) = delete;

  /// Opening fails with 68 when the path cannot be opened for writing.
  void open() override;
  /// Raises 24, 25, 27 or 57 (see sendBytes).
  void write(std::uint8_t byte) override;
  /// Nothing to wait for: every byte was written as it was sent.
  void finish() override {}
  void close() override;

  /// Opens without raising: false when the path cannot be opened.
  bool tryOpen();

 private:
  std::string path_;
  Mode mode_;
  PrinterSystem& system_;
  int fd_ = -1;
};

}  // namespace console
