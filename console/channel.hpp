// The output channel: one output stream on the screen ("SCRN:") or the printer ("LPT1:").
#pragma once

#include <string>
#include <string_view>

#include "console/print.hpp"

namespace console {

class Console;

class OutputChannel {
 public:
  explicit OutputChannel(Console& console);
  ~OutputChannel();
  OutputChannel(const OutputChannel&) = delete;
  OutputChannel& operator=(const OutputChannel&) = delete;

  /// Opens on "SCRN:" or "LPT1:"; 55 when already open, 68 from a missing printer.
  void open(std::string_view name);
  /// Closes; sends nothing. Closing a closed channel does nothing.
  void close();
  bool isOpen() const;
  bool onPrinter() const;
  /// On the printer: returns once the printer has taken everything sent since the channel
  /// opened (PrinterPort::finish; 24 or 25 when it has not). On the screen nothing. 52 when closed.
  void finish();

  /// The printer's column count (0 on the screen or when closed).
  int printerColumn() const { return onPrinter() ? printerColumn_ : 0; }
  /// Before a failed step is sent again: brings the printer back to the column where the step
  /// began. A line that the accepted part of the step took past it is ended first, then blanks
  /// fill up to it, so no printed line grows past the width and later lines keep their layout.
  void returnToColumn(int column);

  /// The print operations of the console; 52 on a closed channel. On the printer, with a column
  /// count of their own and a line break after the 80th character, the bytes are sent at the end
  /// of the operation, or, inside an output step, at the end of the step (Console::step).
  void printText(const PrintItem& item, ItemEnding ending = ItemEnding::none);
  void tabTo(int n);
  void spaces(int n);
  /// Sends the printer bytes not yet sent, in one write to the port. On a raise the printer has
  /// kept what it took; the rest is dropped, to come again when its step is sent again.
  void flush();

 private:
  class PrinterTarget;
  /// Runs write on the device's print target; 52 when the channel is closed.
  template <class Write>
  void withTarget(const Write& write);

  Console& console_;
  enum class Device { closed, screen, printer } device_ = Device::closed;
  int printerColumn_ = 0;
  std::string unsent_;    // printer bytes of the operation or step under way
  int unsentColumn_ = 0;  // the column count before them
};

}  // namespace console
