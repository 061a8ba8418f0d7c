// The PrinterPort: the byte sink behind "LPT1:".
#pragma once

#include <cstdint>
#include <string_view>

namespace console {

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  /// Opens the device for output and starts a job; raises 68 where there is no printer.
  virtual void open() = 0;
  /// Sends one byte at once; raises 24, 25, 27 or 57 when the printer does not take it.
  virtual void write(std::uint8_t byte) = 0;
  /// Sends the bytes at once, with as few calls to the device as it takes, dropping from the
  /// front of bytes what the printer takes: after a raise (as write), bytes holds what it did not
  /// take, and what it took stays printed. The default writes them one by one.
  virtual void send(std::string_view& bytes) {
    while (!bytes.empty()) {
      write(static_cast<std::uint8_t>(bytes.front()));
      bytes.remove_prefix(1);
    }
  }
  /// Returns once the printer has taken the whole job sent since open: a printer that is a
  /// command is waited for to end, and must have read everything and succeeded. Raises 24 when
  /// it makes no progress for the no-progress time (a later call waits on), 25 when it failed (a
  /// later call sends the whole job again, from its first byte, to a fresh run).
  virtual void finish() = 0;
  /// The bytes sent since open, or since the last sheet end, fill one sheet of paper; the next
  /// bytes begin a new one. A printer that lays out pages of its own starts a page there; a raw
  /// device or a file gets no byte for it. Sends nothing and never raises.
  virtual void endSheet() {}
  /// Closes the device without waiting for the job; sends nothing. A command still running is
  /// ended.
  virtual void close() = 0;
};

}  // namespace console
