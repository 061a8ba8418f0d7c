// The output steps: the outermost step's printer bytes, the handler's retry of a failed step from
// its first item, and the fatal end of a handler that gives up or fails itself.
#include "console/output_steps.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace console {

namespace {

// The printer column of each channel where a step began, for a retry; a step that began while no
// channel printed brings every channel back to column 0. A program has few channels open: they are
// held on the stack, and on the heap only beyond that.
class StartColumns {
 public:
  StartColumns(std::span<StepChannel* const> printing, const std::vector<StepChannel*>& all)
      : all_(printing.empty() ? &all : nullptr) {
    if (printing.size() > inPlace_.size()) more_ = std::make_unique<Start[]>(printing.size());
  }

  void add(StepChannel* channel) { starts()[size_++] = {channel, channel->printerColumn()}; }
  void returnAll() {
    for (const Start& start : std::span(starts(), size_)) {
      start.channel->returnToColumn(start.column);
    }
    if (all_ == nullptr) return;
    for (StepChannel* channel : *all_) channel->returnToColumn(0);
  }

 private:
  struct Start {
    StepChannel* channel;
    int column;
  };
  Start* starts() { return more_ ? more_.get() : inPlace_.data(); }

  const std::vector<StepChannel*>* all_;  // the channels, each from column 0, when none printed
  std::array<Start, 4> inPlace_;          // set as the channels are added
  std::unique_ptr<Start[]> more_;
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
  for (StepChannel* channel : printingChannels()) {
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
  StartColumns startColumns(printingChannels(), channels_);
  for (StepChannel* channel : printingChannels()) {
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
      for (StepChannel* channel : printingChannels()) {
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
  for (StepChannel* channel : printingChannels()) channel->flush();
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
