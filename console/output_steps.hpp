// The output steps of a program: how deep the steps under way go, the program's error handler and
// its retry of a failed step, and the open channels whose printer bytes the steps send.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "console/errors.hpp"
#include "console/function_ref.hpp"

namespace console {

/// A channel's side of the output steps, for the outermost step and a retry. A channel takes part
/// only while it prints (OutputSteps::startPrinting to stopPrinting): before and after, it stands
/// at column 0 and has nothing to begin, end, send or bring back.
class StepChannel {
 public:
  virtual ~StepChannel() = default;
  virtual void beginStep() = 0;
  virtual void endStep(bool sendNow) = 0;
  /// Sends the printer bytes not yet sent.
  virtual void flush() = 0;
  /// The printer's column count (0 on the screen or when closed).
  virtual int printerColumn() const = 0;
  /// Before a failed step is performed again: the printer brought back to where it began.
  virtual void returnToColumn(int column) = 0;
  virtual bool holdsEndedSteps() const = 0;
  virtual void close() = 0;
};

class OutputSteps {
 public:
  using Handler = std::function<HandlerResult(ErrorCode)>;

  /// The program's one handler; it receives the code of every error raised afterwards.
  void installHandler(Handler handler);
  /// The handler, if any; runProgram calls it for errors raised outside an output step.
  const Handler& handler() const { return handler_; }
  /// Passes an error to the handler and returns its decision. An error raised while the handler
  /// runs, or any error when there is no handler, throws FatalError.
  HandlerResult handleError(ErrorCode code);

  /// The body of an output step, called while the step runs.
  using StepBody = FunctionRef<void()>;

  /// Performs one output step (Console::step).
  void step(StepBody outputStep);
  /// Sends the bytes that ended steps left unsent, as a step of its own (Console::sendEndedSteps).
  void sendEndedSteps();
  /// Whether an output step is under way.
  bool inOutputStep() const { return depth_ > 0; }
  /// Whether a step begun now would be outermost, outside the handler, with one channel printing:
  /// then that channel alone takes part in it.
  bool plainOutermostStep() const { return depth_ == 0 && !handling_ && printing_ == 1; }

  void registerChannel(StepChannel* channel);
  void unregisterChannel(StepChannel* channel);
  void closeChannels();
  /// A registered channel begins or ends sending to the printer.
  void startPrinting() { ++printing_; }
  void stopPrinting() { --printing_; }

 private:
  /// Performs one output step; its printer bytes are sent at its end when sendAtEnd.
  void runStep(StepBody outputStep, bool sendAtEnd);
  /// Sends what the channels gathered for the printer.
  void flushChannels();
  /// After an error broke off a step: sends what it gathered before the error, which the printer
  /// was meant to get first. The printer's error when it fails now.
  std::optional<ErrorCode> sendUnsent();

  Handler handler_;
  bool handling_ = false;
  /// The channels that take part in a step: all of them while one prints, none otherwise.
  std::span<StepChannel* const> printingChannels() const {
    return printing_ == 0 ? std::span<StepChannel* const>() : channels_;
  }

  int depth_ = 0;  // output steps under way
  std::vector<StepChannel*> channels_;
  int printing_ = 0;  // channels that print
};

}  // namespace console
