// The output channel: one output stream on the screen ("SCRN:") or the printer ("LPT1:").
#pragma once

#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "console/output_steps.hpp"
#include "console/print.hpp"
#include "console/print_buffer.hpp"
#include "console/printer_port.hpp"
#include "console/screen.hpp"

namespace console {

/// What holds a channel's parts: a console, with screen(), printer() and steps().
template <class T>
concept ChannelParts = std::is_same_v<decltype(std::declval<T&>().steps()), OutputSteps&>;

class OutputChannel : public StepChannel {
 public:
  /// A channel on the program's screen and printer port, registered with its output steps.
  OutputChannel(Screen& screen, PrinterPort& printer, OutputSteps& steps);
  /// The same on the parts of a console (anything with screen(), printer() and steps()).
  template <ChannelParts Parts>
  explicit OutputChannel(Parts& parts)
      : OutputChannel(parts.screen(), parts.printer(), parts.steps()) {}
  ~OutputChannel() override;
  OutputChannel(const OutputChannel&) = delete;
  OutputChannel& operator=(const OutputChannel&) = delete;

  /// Opens on "SCRN:" or "LPT1:"; 55 when already open, 68 from a missing printer.
  void open(std::string_view name);
  /// Closes, once the printer has what ended output steps left unsent (Console::sendEndedSteps;
  /// inside a step or the handler in one try, as when the channel goes away). Closing a closed
  /// channel does nothing.
  void close() override;
  bool isOpen() const;
  bool onPrinter() const;
  /// On the printer: returns once the printer has taken everything sent since the channel
  /// opened (PrinterPort::finish; 24 or 25 when it has not). On the screen nothing. 52 when closed.
  void finish();
  /// On the printer: sends what is left, then tells the printer that a sheet ends there
  /// (PrinterPort::endSheet). On the screen nothing. 52 when closed.
  void endSheet();

  /// The printer's column count (0 on the screen or when closed).
  int printerColumn() const override { return onPrinter() ? buffer_.column() : 0; }
  /// Before a failed step is sent again: brings the printer back to the column where the step
  /// began. A line that the accepted part of the step took past it is ended first, then blanks
  /// fill up to it, so no printed line grows past the width and later lines keep their layout.
  /// When the failure lay in the bytes of steps that had already ended, those are sent again
  /// first, each from its first item, the same way.
  void returnToColumn(int column) override;

  /// The output steps' side, for the outermost step. An ended step's bytes are held while its
  /// line goes on, so that a printed line takes one write: they are sent when a step ends the
  /// line, when sendNow, or before anything but another step uses the printer.
  void beginStep() override;
  void endStep(bool sendNow) override;
  /// Whether bytes of ended steps wait to be sent.
  bool holdsEndedSteps() const override { return buffer_.holdsEndedSteps(); }

  /// The print operations of the console; 52 on a closed channel. On the printer, with a column
  /// count of their own and a line break after the 80th character, the bytes are sent at the end
  /// of the operation, or, inside an output step, at the end of the step (Console::step).
  void printText(const PrintItem& item, ItemEnding ending = ItemEnding::none);
  /// A pictured item's text, formatted beforehand (formatPicture), as printText writes the item.
  void printPictured(std::string_view pictured, ItemEnding ending = ItemEnding::none);
  /// The pictured texts of a line, each printed by an output step of its own, the last ending
  /// the line. On the printer, when the texts before the last are printable and stay short of
  /// the 80th column and of the gathered limit, they are gathered and held as their steps would
  /// hold them, and only the last is performed as a step; otherwise each is a step.
  void printPicturedLine(std::span<const std::string_view> pictured);
  void tabTo(int n);
  void spaces(int n);
  /// Sends the printer bytes not yet sent, in one write to the port. On a raise the printer has
  /// kept what it took; the rest is dropped, to come again when its step is sent again.
  void flush() override;

 private:
  class PrinterTarget;
  /// Closes without a step of its own to send what is left: that goes in one try.
  void closeDevice();
  /// Whether the steps of these texts, performed now, would only gather them and hold each.
  bool gathersWhole(std::span<const std::string_view> pictured) const;
  /// Runs write on the device's print target; 52 when the channel is closed.
  template <class Write>
  void withTarget(const Write& write);

  Screen& screen_;
  PrinterPort& printer_;
  OutputSteps& steps_;
  enum class Device { closed, screen, printer } device_ = Device::closed;
  PrintBuffer buffer_;
};

}  // namespace console
