// The output channel on the screen ("SCRN:") or the printer ("LPT1:"). On the printer it keeps
// its own column count (printable characters since the last line end, 0 to 80) and gathers the
// bytes of an operation, or of the output steps of a line, to send them to the port in one write.
#include "console/channel.hpp"

#include <algorithm>
#include <utility>

#include "console/console.hpp"

namespace console {

namespace {

constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kBackspace = 8;

// Gathered bytes are sent on when there are this many, so that a write stays one that a pipe
// takes whole (its atomic size is 4096), even as UTF-8 of up to 3 bytes a character.
constexpr std::size_t kMostUnsent = 1024;

}  // namespace

// The printer's side of the print rules.
class OutputChannel::PrinterTarget : public PrintTarget {
 public:
  explicit PrinterTarget(OutputChannel& channel)
      : channel_(channel), unsent_(channel.unsent_), column_(channel.printerColumn_) {}

  int column() const override { return column_; }

  void put(std::uint8_t code) override {
    if (code == kCarriageReturn) return lineEnd();
    // A break that failed after the 80th character is sent before the line goes on.
    if (code >= 32 && column_ >= kLineWidth) lineEnd();
    send(code);
    if (code >= 32) {
      ++column_;
      if (column_ == kLineWidth) lineEnd();
    } else if (code == kBackspace && column_ > 0) {
      --column_;
    }
  }

  // Printable characters that stay short of the 80th column and of the gathered limit go in
  // as one run; the rest as put has them.
  void write(std::string_view text) override {
    while (!text.empty()) {
      const std::size_t run = printableRun(text);
      if (run == 0) {
        put(static_cast<std::uint8_t>(text.front()));
        text.remove_prefix(1);
        continue;
      }
      channel_.gather(text.substr(0, run));
      column_ += static_cast<int>(run);
      text.remove_prefix(run);
    }
  }

  // The count is 0 only once the paper has advanced: a carriage return alone leaves the line
  // as long as it was.
  void lineEnd() override {
    send(kCarriageReturn);
    send(kLineFeed);
    column_ = 0;
  }

  // Back to a column: a line taken past it is ended first, then blanks fill up to it.
  void moveTo(int column) {
    if (column_ > column) lineEnd();
    while (column_ < column) put(' ');
  }

 private:
  // How many characters from the front of text write may append at once.
  std::size_t printableRun(std::string_view text) const {
    if (column_ >= kLineWidth - 1 || unsent_.size() + 1 >= kMostUnsent) return 0;
    const std::size_t most =
        std::min({text.size(), static_cast<std::size_t>(kLineWidth - 1 - column_),
                  kMostUnsent - 1 - unsent_.size()});
    std::size_t run = 0;
    while (run < most && static_cast<std::uint8_t>(text[run]) >= 32) ++run;
    return run;
  }

  void send(std::uint8_t code) {
    const char byte = static_cast<char>(code);
    channel_.gather({&byte, 1});
    if (unsent_.size() >= kMostUnsent) channel_.flush();
  }

  OutputChannel& channel_;
  const std::string& unsent_;
  int& column_;
};

OutputChannel::OutputChannel(Console& console) : console_(console) {
  console_.registerChannel(this);
}

OutputChannel::~OutputChannel() {
  try {
    closeDevice();
  } catch (const ConsoleError&) {
    // Closing sends nothing; a port that still fails here has nothing left to lose.
  }
  console_.unregisterChannel(this);
}

void OutputChannel::open(std::string_view name) {
  if (isOpen()) raise(ErrorCode::fileAlreadyOpen);
  if (name == "SCRN:") {
    device_ = Device::screen;
  } else if (name == "LPT1:") {
    console_.printer().open();
    printerColumn_ = 0;
    device_ = Device::printer;
  } else {
    raise(ErrorCode::badFileNameOrNumber);
  }
}

void OutputChannel::close() {
  if (onPrinter()) console_.sendEndedSteps();
  closeDevice();
}

void OutputChannel::closeDevice() {
  const bool printer = onPrinter();
  if (printer) {
    try {
      flush();  // inside a step or the handler, or as the channel goes away
    } catch (const ConsoleError&) {
      // The printer has kept what it took; a channel that closes has no step to send again.
    }
  }
  device_ = Device::closed;
  unsent_.clear();
  held_.clear();
  stepBegin_ = 0;
  replay_.reset();
  if (printer) console_.printer().close();
}

void OutputChannel::finish() {
  if (!isOpen()) raise(ErrorCode::badFileNameOrNumber);
  if (!onPrinter()) return;
  console_.sendEndedSteps();
  flush();
  console_.printer().finish();
}

void OutputChannel::endSheet() {
  if (!isOpen()) raise(ErrorCode::badFileNameOrNumber);
  if (!onPrinter()) return;
  console_.sendEndedSteps();
  flush();
  console_.printer().endSheet();
}

void OutputChannel::flush() {
  if (unsent_.empty()) return;
  const std::string bytes = std::move(unsent_);
  unsent_.clear();
  const std::vector<HeldStep> held = std::move(held_);
  held_.clear();
  const std::size_t heldEnd = std::exchange(stepBegin_, 0);
  std::string_view rest(bytes);
  try {
    console_.printer().send(rest);
  } catch (const ConsoleError&) {
    const std::size_t taken = bytes.size() - rest.size();
    // The count holds the characters the printer took, as if they had been sent one by one.
    printerColumn_ = unsentColumn_;
    for (char byte : bytes.substr(0, taken)) {
      const auto code = static_cast<std::uint8_t>(byte);
      if (code >= 32) ++printerColumn_;
      if (code == kBackspace && printerColumn_ > 0) --printerColumn_;
      if (code == kLineFeed) printerColumn_ = 0;  // the paper advanced: the line end is whole
    }
    if (taken < heldEnd && !held.empty()) keepForReplay(bytes, held, taken, heldEnd);
    throw;
  }
  if (bytes.size() > heldEnd) stepCut_ = true;
}

// The failure lies in the step whose bytes hold the first byte not taken (or, before the first
// held step, in the bytes that brought the printer back to it): that step and every later ended
// one are sent again from their first item.
void OutputChannel::keepForReplay(const std::string& bytes, const std::vector<HeldStep>& held,
                                  std::size_t taken, std::size_t heldEnd) {
  std::size_t failed = 0;
  while (failed + 1 < held.size() && held[failed + 1].begin <= taken) ++failed;
  const std::size_t from = held[failed].begin;
  Replay replay{held[failed].column, bytes.substr(from, heldEnd - from), {}, stepColumn_};
  for (std::size_t k = failed; k < held.size(); ++k)
    replay.steps.push_back({held[k].begin - from, held[k].column});
  replay_ = std::move(replay);
}

void OutputChannel::replayHeldSteps() {
  const Replay replay = std::move(*replay_);
  replay_.reset();
  PrinterTarget(*this).moveTo(replay.column);
  for (const HeldStep& step : replay.steps)
    held_.push_back({unsent_.size() + step.begin, step.column});
  gather(replay.bytes);
  printerColumn_ = replay.endColumn;
}

void OutputChannel::gather(std::string_view bytes) {
  if (unsent_.empty()) unsentColumn_ = printerColumn_;
  unsent_ += bytes;
}

void OutputChannel::markStepStart() {
  stepBegin_ = unsent_.size();
  stepColumn_ = printerColumn_;
}

void OutputChannel::returnToColumn(int column) {
  if (!onPrinter()) return;
  if (replay_) replayHeldSteps();
  PrinterTarget(*this).moveTo(column);
  // The step's own bytes begin after those that brought the printer back: held, it is sent
  // again from there (a failure in those bytes is still the step's).
  markStepStart();
}

void OutputChannel::beginStep() {
  if (!onPrinter()) return;
  replay_.reset();  // left by a step the program broke off: nothing is sent again now
  markStepStart();
  stepCut_ = false;
}

void OutputChannel::endStep(bool sendNow) {
  if (!onPrinter()) return;
  // A failure now is this step's own, and it is sent again from its first item.
  if (sendNow || stepCut_ || printerColumn_ == 0) return flush();
  if (unsent_.size() > stepBegin_) held_.push_back({stepBegin_, stepColumn_});
  markStepStart();
}

bool OutputChannel::isOpen() const { return device_ != Device::closed; }
bool OutputChannel::onPrinter() const { return device_ == Device::printer; }

template <class Write>
void OutputChannel::withTarget(const Write& write) {
  switch (device_) {
    case Device::closed:
      raise(ErrorCode::badFileNameOrNumber);
    case Device::screen:
      write(console_.screen());
      return;
    case Device::printer: {
      PrinterTarget printer(*this);
      if (console_.inOutputStep()) return write(printer);  // the step sends the bytes
      console_.sendEndedSteps();  // what the steps before printed comes first
      try {
        write(printer);
      } catch (...) {
        flush();  // what came before the error; a printer that fails then raises its own
        throw;
      }
      flush();
      return;
    }
  }
}

void OutputChannel::printText(const PrintItem& item, ItemEnding ending) {
  withTarget([&](PrintTarget& target) { console::printText(target, item, ending); });
}

void OutputChannel::tabTo(int n) {
  withTarget([&](PrintTarget& target) { console::tabTo(target, n); });
}

void OutputChannel::spaces(int n) {
  withTarget([&](PrintTarget& target) { console::spaces(target, n); });
}

}  // namespace console
