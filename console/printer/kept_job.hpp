// The bytes of a print job kept since the printer opened, for a printer whose reader can go
// with part of the job unread (a command, a named pipe): what no reader has taken goes again to
// the next one, from its first byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/printer/printer_system.hpp"

namespace console {

class KeptJob {
 public:
  /// Adds the bytes to the end of the job, each as piece() makes it (what the reader gets for
  /// it), and has send() send them, dropping from the front of bytes the ones that stay in the
  /// job. When send raises, the bytes whose piece got out whole stay (accepted), the rest are
  /// taken back: bytes holds them, and they come again when their step is sent again.
  void add(std::string_view& bytes, const std::function<std::string(std::uint8_t)>& piece,
           const std::function<void()>& send);
  /// A new reader: it is to get the job from the first byte that no reader has taken.
  void restart() { given_ = taken_; }
  /// Sends the reader on fd the part of the job it has not been sent (see sendBytes). After a
  /// raise, what did get out counts as sent.
  void deliver(PrinterSystem& system, int fd);
  /// The reader has taken everything it was sent except the last unread bytes.
  void takenAllBut(std::size_t unread);
  /// True when readers have taken the whole job.
  bool taken() const { return taken_ == job_.size(); }
  void clear();

 private:
  std::string job_;        // every byte accepted since the printer opened
  std::size_t taken_ = 0;  // the start of job_ that readers have taken
  std::size_t given_ = 0;  // the start of job_ that the current reader has been sent
};

}  // namespace console
