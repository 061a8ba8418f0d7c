// Sheets as pages on a print queue. A queue cuts a text job into pages of its own length, which
// is not a sheet's, so its job gets a form feed where each sheet ends, and the command that hands
// it over asks the queue's text filter for a page that holds the longest sheet: 12 characters and
// 7 lines an inch inside half-inch margins hold 80 columns and 70 lines on Letter, 74 on A4. A
// raw queue passes the form feed to its printer, which starts a new page there.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/printer_port.hpp"

namespace console {

/// lp, silent, with the job options above: takes a whole job on standard input for the default
/// queue, and fails when the queue does not take it.
std::vector<std::string> queueJobCommand();

/// The queue's printer with a form feed at each sheet end; everything else is passed on as it is.
class QueuePages final : public PrinterPort {
 public:
  explicit QueuePages(std::unique_ptr<PrinterPort> queue) : queue_(std::move(queue)) {}

  void open() override { queue_->open(); }
  void write(std::uint8_t byte) override { queue_->write(byte); }
  void send(std::string_view& bytes) override { queue_->send(bytes); }
  void finish() override { queue_->finish(); }
  void close() override { queue_->close(); }
  /// A form feed into the job, which the queue's printer keeps whole until its end.
  void endSheet() override;

 private:
  std::unique_ptr<PrinterPort> queue_;
};

}  // namespace console
