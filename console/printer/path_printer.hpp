// A printer that is a file or a device node: the bytes are written to it as they are sent. A named
// pipe (FIFO) holds what it was sent until its reader takes it, so it is treated as a printer
// that can lose bytes: the job is kept since open, the end of the job waits until the pipe is
// empty, and a reader that leaves with bytes unread is a printer switched off (25); the next
// attempt opens the pipe again and sends the new reader the job from its first unread byte.
#pragma once

#include <string>

#include "console/printer/kept_job.hpp"
#include "console/printer/printer_system.hpp"
#include "console/printer_port.hpp"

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

  /// Opening fails with 68 when the path cannot be opened for writing (a named pipe without a
  /// reader included).
  void open() override;
  /// Raises 24, 25, 27 or 57 (see sendBytes). On a named pipe, after a 25 the next call opens it
  /// again (25 while it has no reader) and sends the job from the first byte no reader took.
  void write(std::uint8_t byte) override;
  /// As write, for all the bytes at once; what the device took before a raise stays written.
  void send(std::string_view& bytes) override;
  /// A file or device: nothing to wait for, every byte was written as it was sent. A named pipe:
  /// waits until its reader has taken every byte, 25 when it leaves with bytes unread (the next
  /// call sends them to a new reader), 24 when it takes nothing for the no-progress time.
  void finish() override;
  void close() override;

  /// Opens without raising: false when the path cannot be opened.
  bool tryOpen();

 private:
  void reopen();
  void deliver();
  void readerLeft();

  std::string path_;
  Mode mode_;
  PrinterSystem& system_;
  int fd_ = -1;        // -1 also on a named pipe whose reader left, until it is opened again
  bool pipe_ = false;  // a named pipe, open since open()
  KeptJob job_;        // on a named pipe: every byte accepted since open
};

}  // namespace console
