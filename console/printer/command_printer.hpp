// A printer that is a command: the bytes go into its standard input through a pipe. A command
// that has ended, or stopped reading, is a printer switched off (25); the next byte starts it
// again, as a printer switched on again takes paper again. A run has printed what it was sent
// only when it read all of it and ended with status 0; a fresh run first gets again what no run
// has printed, from the job's first byte. The job is whole only when its last run has ended so.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/printer/kept_job.hpp"
#include "console/printer/printer_system.hpp"
#include "console/printer_port.hpp"

namespace console {

class CommandPrinter : public PrinterPort {
 public:
  enum class Encoding {
    raw,       // the code page 437 bytes as they are
    utf8Text,  // printable codes as their UTF-8 glyphs, control codes unchanged (print queues)
  };
  enum class Delivery {
    stream,  // every byte goes to the command as it is printed: a printer on a pipe
    spool,   // the job is kept and handed to one run of the command at finish: a queue's lp
  };

  /// argv is run directly (argv[0] searched in PATH), in a process group of its own, with
  /// standard output and error on /dev/null.
  CommandPrinter(std::vector<std::string> argv, Encoding encoding,
                 Delivery delivery = Delivery::stream, PrinterSystem& system = realPrinterSystem());
  ~CommandPrinter() override;
  CommandPrinter(const CommandPrinter&) = delete;
  CommandPrinter& operator=(const CommandPrinter&) = delete;

  /// Streaming: starts the command; 68 when it cannot be started.
  void open() override;
  /// Streaming: raises 25 when the command has ended or its pipe is broken, else as sendBytes.
  /// After a 25 the next call starts a fresh run, which gets the job that no run has printed
  /// before the byte.
  void write(std::uint8_t byte) override;
  /// As write, for all the bytes at once: a failed run keeps in the job the bytes whose whole
  /// encoding its pipe took.
  void send(std::string_view& bytes) override;
  /// Waits, with the no-progress timer, until the command has read everything and ended: 25
  /// when it ended with bytes unread or with a failure, 24 when it takes too long. After a 25
  /// the next call hands the job that no run has printed to a fresh run.
  void finish() override;
  /// Closes the command's input; a command that does not end on its own soon after is ended,
  /// with everything it started (SIGTERM, then SIGKILL after a second).
  void close() override;

 private:
  bool start();
  void deliver();
  void waitDrained();
  void waitEnded();
  void endRun();

  std::vector<std::string> argv_;
  Encoding encoding_;
  Delivery delivery_;
  PrinterSystem& system_;
  Child child_;                   // the running command, pid -1 when none
  std::optional<int> endStatus_;  // its wait status once it has been reaped
  KeptJob job_;                   // every byte sent since open, as the command gets it
  bool open_ = false;
};

}  // namespace console
