// A PrinterPort that keeps the bytes it is sent, for a printout written somewhere else than to a
// printer. It never fails.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/printer_port.hpp"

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
  void endSheet() override { sheetEnds_.push_back(bytes_.size()); }

  const std::string& bytes() const { return bytes_; }
  /// Where each sheet but the last ends in bytes().
  const std::vector<std::size_t>& sheetEnds() const { return sheetEnds_; }

 private:
  std::string bytes_;
  std::vector<std::size_t> sheetEnds_;
};

}  // namespace console
