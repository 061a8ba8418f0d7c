// The output channel: one output stream on the screen ("SCRN:") or the printer ("LPT1:").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  /// Closes, once the printer has what ended output steps left unsent (Console::sendEndedSteps;
  /// inside a step or the handler in one try, as when the channel goes away). Closing a closed
  /// channel does nothing.
  void close();
  bool isOpen() const;
  bool onPrinter() const;
  /// On the printer: returns once the printer has taken everything sent since the channel
  /// opened (PrinterPort::finish; 24 or 25 when it has not). On the screen nothing. 52 when closed.
  void finish();
  /// On the printer: sends what is left, then tells the printer that a sheet ends there
  /// (PrinterPort::endSheet). On the screen nothing. 52 when closed.
  void endSheet();

  /// The printer's column count (0 on the screen or when closed).
  int printerColumn() const { return onPrinter() ? printerColumn_ : 0; }
  /// Before a failed step is sent again: brings the printer back to the column where the step
  /// began. A line that the accepted part of the step took past it is ended first, then blanks
  /// fill up to it, so no printed line grows past the width and later lines keep their layout.
  /// When the failure lay in the bytes of steps that had already ended, those are sent again
  /// first, each from its first item, the same way.
  void returnToColumn(int column);

  /// Console::step's side, for the outermost step. An ended step's bytes are held while its line
  /// goes on, so that a printed line takes one write: they are sent when a step ends the line,
  /// when sendNow, or before anything but another step uses the printer.
  void beginStep();
  void endStep(bool sendNow);
  /// Whether bytes of ended steps wait to be sent.
  bool holdsEndedSteps() const { return !held_.empty(); }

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
  // An ended step whose bytes are still unsent: where they begin in unsent_, and the column the
  // step began at.
  struct HeldStep {
    std::size_t begin;
    int column;
  };
  // The held bytes from the ended step a failed write broke off, to be sent again.
  struct Replay {
    int column;  // where that step began
    std::string bytes;
    std::vector<HeldStep> steps;  // begins counted from the start of bytes
    int endColumn;                // the column after them: where the step under way began
  };
  /// Closes without a step of its own to send what is left: that goes in one try.
  void closeDevice();
  /// After a failed write: keeps the held bytes from the ended step the failure lies in on.
  void keepForReplay(const std::string& bytes, const std::vector<HeldStep>& held, std::size_t taken,
                     std::size_t heldEnd);
  /// Puts the kept bytes back in unsent_, after bringing the printer back to their column.
  void replayHeldSteps();
  /// Adds bytes to those not yet sent.
  void gather(std::string_view bytes);
  /// The step under way's bytes begin here.
  void markStepStart();
  /// Runs write on the device's print target; 52 when the channel is closed.
  template <class Write>
  void withTarget(const Write& write);

  Console& console_;
  enum class Device { closed, screen, printer } device_ = Device::closed;
  int printerColumn_ = 0;
  std::string unsent_;    // printer bytes not yet sent: held steps', then the step under way's
  int unsentColumn_ = 0;  // the column count before them
  std::vector<HeldStep> held_;
  std::size_t stepBegin_ = 0;  // where the bytes of the step under way begin in unsent_
  int stepColumn_ = 0;         // the column count there
  bool stepCut_ = false;       // a write took part of the step under way: it is held no more
  std::optional<Replay> replay_;
};

}  // namespace console
