// A PrinterPort that keeps the bytes it is sent, for a printout written somewhere else than to a
// printer. It never fails.
#pragma once

#include <cstdint>
#include <string>

#include "console/printer/printer_port.hpp"

namespace console {

class BufferPrinter final : public PrinterPort {
 public:
  void open() override {}
  void write(std::uint8_t byte) override { bytes_ += static_cast<char>(byte); }
  void send(std::string_view& bytes) override {
    bytes_ += bytes;
    bytes = {};
  }
  void finish() override {}
  void close() override {}

  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace console
