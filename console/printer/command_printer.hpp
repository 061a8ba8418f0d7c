// A printer that is a command: the bytes go into its standard input through a pipe. A command
// that has ended, or stopped reading, is a printer switched off (25); the next byte starts it
// again, as a printer switched on again takes paper again.
#pragma once

#include <string>
#include <vector>

#include "console/printer/printer_port.hpp"
#include "console/printer/printer_system.hpp"

namespace console {

class CommandPrinter : public PrinterPort {
 public:
  enum class Encoding {
    raw,       // the code page 437 bytes as they are
    utf8Text,  // printable codes as their UTF-8 glyphs, control codes unchanged (print queues)
  };

  /// argv is run directly (argv[0] searched in PATH), with standard output and error on
  /// /dev/null.
  CommandPrinter(std::vector<std::string> argv, Encoding encoding,
                 PrinterSystem& system = realPrinterSystem());
  ~CommandPrinter() override;
  CommandPrinter(const CommandPrinter&) = delete;
  CommandPrinter& operator=(const CommandPrinter&) = delete;

  /// Starts the command; 68 when it cannot be started.
  void open() override;
  /// Raises 25 when the command has ended or its pipe is broken, else as sendBytes.
  void write(std::uint8_t byte) override;
  /// Ends the command's input; the command finishes on its own.
  void close() override;

 private:
  bool start();
  void stop();
  void reapEnded();

  std::vector<std::string> argv_;
  Encoding encoding_;
  PrinterSystem& system_;
  Child child_;
  bool open_ = false;
  std::vector<pid_t> finishing_;  // commands whose input is closed, not reaped yet
};

}  // namespace console
