// The printer when the LPT1 setting is absent, chosen anew at every open: the first raw printer
// device that can be opened for writing, else the system's default print queue (a page per
// sheet), else none.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/printer/printer_system.hpp"
#include "console/printer/queue_pages.hpp"
#include "console/printer_port.hpp"

namespace console {

struct DefaultPrinterPlaces {
  std::vector<std::string> devices{"/dev/usb/lp0", "/dev/lp0"};
  /// Prints "system default destination: NAME" when there is a default queue.
  std::vector<std::string> queueQuery{"lpstat", "-d"};
  /// Takes a whole job on standard input for the default queue, and fails when the queue does
  /// not take it.
  std::vector<std::string> queueCommand = queueJobCommand();
};

class DefaultPrinter : public PrinterPort {
 public:
  explicit DefaultPrinter(DefaultPrinterPlaces places = {},
                          PrinterSystem& system = realPrinterSystem());

  /// Raises 68 when there is neither a device nor a default queue.
  void open() override;
  void write(std::uint8_t byte) override;
  void send(std::string_view& bytes) override;
  void finish() override;
  void close() override;
  /// Passed on: a raw device gets nothing for it, the queue a form feed.
  void endSheet() override;

 private:
  bool hasDefaultQueue();

  DefaultPrinterPlaces places_;
  PrinterSystem& system_;
  std::unique_ptr<PrinterPort> chosen_;
};

}  // namespace console
