// The output channel on the screen ("SCRN:") or the printer ("LPT1:"). On the printer it keeps
// its own column count (printable characters since the last line end, 0 to 80) and sends every
// byte to the port at once.
#include "console/channel.hpp"

#include "console/console.hpp"

namespace console {

namespace {

constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kBackspace = 8;

}  // namespace

// The printer's side of the print rules.
class OutputChannel::PrinterTarget : public PrintTarget {
 public:
  PrinterTarget(PrinterPort& port, int& column) : port_(port), column_(column) {}

  int column() const override { return column_; }

  void put(std::uint8_t code) override {
    if (code == kCarriageReturn) return lineEnd();
    // A break that failed after the 80th character is sent before the line goes on.
    if (code >= 32 && column_ >= kLineWidth) lineEnd();
    port_.write(code);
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
    port_.write(kCarriageReturn);
    port_.write(kLineFeed);
    column_ = 0;
  }

 private:
  PrinterPort& port_;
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
  if (printer) console_.printer().close();
}

void OutputChannel::finish() {
  if (!isOpen()) raise(ErrorCode::badFileNameOrNumber);
  if (onPrinter()) console_.printer().finish();
}

void OutputChannel::returnToColumn(int column) {
  if (!onPrinter()) return;
  PrinterTarget printer(console_.printer(), printerColumn_);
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
      PrinterTarget printer(console_.printer(), printerColumn_);
      write(printer);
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
