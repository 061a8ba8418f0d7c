// The PrinterPort: the byte sink behind "LPT1:".
#pragma once

#include <cstdint>

namespace console {

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  /// Opens the device for output; raises 68 where there is no printer.
  virtual void open() = 0;
  /// Sends one byte at once; raises 24, 25, 27 or 57 when the printer does not take it.
  virtual void write(std::uint8_t byte) = 0;
  /// Closes the device; sends nothing.
  virtual void close() = 0;
};

}  // namespace console
