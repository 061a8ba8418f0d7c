// The output channel on the screen ("SCRN:") or the printer ("LPT1:"). On the printer it keeps
// its own column count (printable characters since the last line end, 0 to 80) and gathers the
// bytes of an operation or an output step, to send them to the port in one write.
#include "console/channel.hpp"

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
  PrinterTarget(OutputChannel& channel, std::string& unsent, int& column)
      : channel_(channel), unsent_(unsent), column_(column) {}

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

  // The count is 0 only once the paper has advanced: a carriage return alone leaves the line
  // as long as it was.
  void lineEnd() override {
    send(kCarriageReturn);
    send(kLineFeed);
    column_ = 0;
  }

 private:
  void send(std::uint8_t code) {
    if (unsent_.empty()) channel_.unsentColumn_ = column_;
    unsent_ += static_cast<char>(code);
    if (unsent_.size() >= kMostUnsent) channel_.flush();
  }

  OutputChannel& channel_;
  std::string& unsent_;
  int& column_;
};

OutputChannel::OutputChannel(Console& console) : console_(console) {
  console_.registerChannel(this);
}

OutputChannel::~OutputChannel() {
  try {
    close();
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
  const bool printer = onPrinter();
  device_ = Device::closed;
  unsent_.clear();
  if (printer) console_.printer().close();
}

void OutputChannel::finish() {
  if (!isOpen()) raise(ErrorCode::badFileNameOrNumber);
  if (!onPrinter()) return;
  flush();
  console_.printer().finish();
}

void OutputChannel::flush() {
  if (unsent_.empty()) return;
  const std::string bytes = std::move(unsent_);
  unsent_.clear();
  std::string_view rest(bytes);
  try {
    console_.printer().send(rest);
  } catch (const ConsoleError&) {
    // The count holds the characters the printer took, as if they had been sent one by one.
    printerColumn_ = unsentColumn_;
    for (char byte : bytes.substr(0, bytes.size() - rest.size())) {
      const auto code = static_cast<std::uint8_t>(byte);
      if (code >= 32) ++printerColumn_;
      if (code == kBackspace && printerColumn_ > 0) --printerColumn_;
      if (code == kLineFeed) printerColumn_ = 0;  // the paper advanced: the line end is whole
    }
    throw;
  }
}

void OutputChannel::returnToColumn(int column) {
  if (!onPrinter()) return;
  PrinterTarget printer(*this, unsent_, printerColumn_);
  if (printerColumn_ > column) printer.lineEnd();
  while (printerColumn_ < column) printer.put(' ');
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
      PrinterTarget printer(*this, unsent_, printerColumn_);
      if (console_.inOutputStep()) return write(printer);  // the step sends the bytes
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
