// An in-memory PrinterPort for tests: it keeps every byte it accepted and can fail at a chosen
// byte with a chosen code, or refuse to open.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/errors.hpp"
#include "console/printer_port.hpp"

namespace console {

class MemoryPrinter : public PrinterPort {
 public:
  /// The write of byte number index (0-based, counted over all accepted bytes) raises code, once;
  /// the byte is not accepted, and the next write goes on. Each index given fails once.
  void failAt(std::size_t index, ErrorCode code);
  /// The next open raises code, once.
  void failOpen(ErrorCode code);
  /// The next calls of finish raise code, the given number of times.
  void failFinish(ErrorCode code, int times = 1);
  /// Every open raises 68: no printer at all.
  void setAbsent(bool absent) { absent_ = absent; }

  const std::string& bytes() const { return bytes_; }
  bool isOpen() const { return open_; }
  int opens() const { return opens_; }
  /// The finish calls that succeeded.
  int finishes() const { return finishes_; }
  /// Where each sheet end came, counted in accepted bytes.
  const std::vector<std::size_t>& sheetEnds() const { return sheetEnds_; }

  void open() override;
  void write(std::uint8_t byte) override;
  void finish() override;
  void close() override;
  void endSheet() override { sheetEnds_.push_back(bytes_.size()); }

 private:
  std::string bytes_;
  std::vector<std::size_t> sheetEnds_;
  std::map<std::size_t, ErrorCode> failures_;  // by the index of the byte that fails
  std::optional<ErrorCode> openFailure_;
  ErrorCode finishFailure_ = ErrorCode::deviceFault;
  int finishFailures_ = 0;
  int finishes_ = 0;
  bool absent_ = false;
  bool open_ = false;
  int opens_ = 0;
};

}  // namespace console
