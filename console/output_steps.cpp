// The output steps: the outermost step's printer bytes, the handler's retry of a failed step from
// its first item, and the fatal end of a handler that gives up or fails itself.
#include "console/output_steps.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace console {

namespace {

// The printer column of each channel where a step began, for a retry. A program has few channels
// open: they are held on the stack, and on the heap only beyond that.
class StartColumns {
 public:
  explicit StartColumns(std::size_t channels) {
    if (channels > inPlace_.size()) more_.resize(channels);
  }

  void add(StepChannel* channel) { starts()[size_++] = {channel, channel->printerColumn()}; }
  void returnAll() {
    for (const Start& start : std::span(starts(), size_)) {
      start.channel->returnToColumn(start.column);
    }
  }

 private:
  struct Start {
    StepChannel* channel;
    int column;
  };
  Start* starts() { return more_.empty() ? inPlace_.data() : more_.data(); }

  std::array<Start, 4> inPlace_;  // set as the channels are added
  std::vector<Start> more_;
  std::size_t size_ = 0;
};

}  // namespace

void OutputSteps::installHandler(Handler handler) { handler_ = std::move(handler); }

HandlerResult OutputSteps::handleError(ErrorCode code) {
  if (!handler_ || handling_) throw FatalError{code};
  handling_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{handling_};
  try {
    return handler_(code);
  } catch (const ConsoleError& e) {
    throw FatalError{e.code()};
  }
}

void OutputSteps::step(StepBody outputStep) { runStep(outputStep, false); }

void OutputSteps::sendEndedSteps() {
  if (inOutputStep() || handling_) return;
  for (StepChannel* channel : channels_) {
    if (channel->holdsEndedSteps()) return runStep([] {}, true);
  }
}

void OutputSteps::runStep(StepBody outputStep, bool sendAtEnd) {
  // A step inside a step is a line of its own: what came before belongs to no step of it.
  const bool outermost = depth_ == 0;
  if (!outermost) flushChannels();
  struct Depth {
    int& depth;
    ~Depth() { --depth; }
  } depth{++depth_};
  StartColumns startColumns(channels_.size());
  for (StepChannel* channel : channels_) {
    if (outermost) channel->beginStep();
    startColumns.add(channel);
  }
  for (bool again = false;; again = true) {
    try {
      // Sent again from its first item at the column where it began, after the characters the
      // printer took before it failed: the line breaks then fall where they did.
      if (again) {
        startColumns.returnAll();
      }
      outputStep();
      for (StepChannel* channel : channels_) {
        if (outermost)
          channel->endStep(sendAtEnd);
        else
          channel->flush();
      }
      return;
    } catch (const ConsoleError& e) {
      // A printer that fails on what came before the error reports its own instead.
      const ErrorCode code = sendUnsent().value_or(e.code());
      // Inside the handler every error is fatal: leave it to the handler's own guard.
      if (handling_) {
        if (code == e.code()) throw;
        raise(code);
      }
      if (handleError(code) != HandlerResult::resume) throw FatalError{ErrorCode::noResume};
    } catch (...) {
      // The program leaves the step (a break, a stop): a printer failure has nothing to retry.
      (void)sendUnsent();
      throw;
    }
  }
}

void OutputSteps::flushChannels() {
  for (StepChannel* channel : channels_) channel->flush();
}

std::optional<ErrorCode> OutputSteps::sendUnsent() {
  try {
    flushChannels();
  } catch (const ConsoleError& failure) {
    return failure.code();
  }
  return std::nullopt;
}

void OutputSteps::registerChannel(StepChannel* channel) { channels_.push_back(channel); }

void OutputSteps::unregisterChannel(StepChannel* channel) {
  channels_.erase(std::remove(channels_.begin(), channels_.end(), channel), channels_.end());
}

void OutputSteps::closeChannels() {
  for (StepChannel* channel : channels_) channel->close();
}

}  // namespace console
