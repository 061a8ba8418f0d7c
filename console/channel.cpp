// The output channel on the screen ("SCRN:") or the printer ("LPT1:"). On the printer it keeps
// its own column count (printable characters since the last line end, 0 to 80) and gathers the
// bytes of an operation, or of the output steps of a line, to send them to the port in one write.
#include "console/channel.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "console/errors.hpp"

namespace console {

namespace {

constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kBackspace = 8;

// Gathered bytes are sent on when there are this many, so that a write stays one that a pipe
// takes whole (its atomic size is 4096), even as UTF-8 of up to 3 bytes a character.
constexpr std::size_t kMostUnsent = 1024;

// Whether a byte of the word at bytes is below 32, and which: less 32 in each byte, a byte below
// 32 turns its top bit on, the lowest such byte exactly (bytes of 128 or more have theirs on
// already and are left out by the mask of the word's own top bits). Bytes in memory order:
// little-endian words.
template <class Word>
std::optional<std::size_t> firstBelow32(const char* bytes) {
  constexpr Word kEachByte = static_cast<Word>(~Word{0}) / 255;
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  const Word below = (word - 32 * kEachByte) & ~word & (kEachByte * 128);
  if (below == 0) return std::nullopt;
  return static_cast<std::size_t>(std::countr_zero(below)) / 8;
}

// How many bytes from the front of text are printable (32 or more), a word at a time: eight
// bytes, or four for a text of four to seven; the last word is looked at together even where it
// overlaps bytes already found printable.
template <class Word>
std::size_t printableWords(std::string_view text) {
  constexpr std::size_t kWord = sizeof(Word);
  std::size_t count = 0;
  for (; count + kWord <= text.size(); count += kWord) {
    if (const std::optional<std::size_t> at = firstBelow32<Word>(text.data() + count))
      return count + *at;
  }
  if (count == text.size()) return count;
  const std::size_t last = text.size() - kWord;
  const std::optional<std::size_t> at = firstBelow32<Word>(text.data() + last);
  return at ? last + *at : text.size();
}

std::size_t printableCount(std::string_view text) {
  if constexpr (std::endian::native == std::endian::little) {
    if (text.size() >= sizeof(std::uint64_t)) return printableWords<std::uint64_t>(text);
    if (text.size() >= sizeof(std::uint32_t)) return printableWords<std::uint32_t>(text);
  }
  std::size_t count = 0;
  while (count < text.size() && static_cast<std::uint8_t>(text[count]) >= 32) ++count;
  return count;
}

}  // namespace

// The printer's side of the print rules.
class OutputChannel::PrinterTarget final : public PrintTarget {
 public:
  PrinterTarget(OutputChannel& channel, PrintBuffer& buffer) : channel_(channel), buffer_(buffer) {}

  int column() const override { return buffer_.column(); }

  void put(std::uint8_t code) override {
    if (code == kCarriageReturn) return lineEnd();
    // A break that failed after the 80th character is sent before the line goes on.
    if (code >= 32 && column() >= kLineWidth) lineEnd();
    send(code);
    if (code >= 32) {
      buffer_.setColumn(column() + 1);
      if (column() == kLineWidth) lineEnd();
    } else if (code == kBackspace && column() > 0) {
      buffer_.setColumn(column() - 1);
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
      buffer_.gather(text.substr(0, run));
      buffer_.setColumn(column() + static_cast<int>(run));
      text.remove_prefix(run);
    }
  }

  // The count is 0 only once the paper has advanced: a carriage return alone leaves the line
  // as long as it was.
  void lineEnd() override {
    static constexpr char kLineEnd[] = {kCarriageReturn, kLineFeed};
    send({kLineEnd, sizeof kLineEnd});
    buffer_.setColumn(0);
  }

  // Back to a column: a line taken past it is ended first, then blanks fill up to it.
  void moveTo(int column) {
    if (this->column() > column) lineEnd();
    while (this->column() < column) put(' ');
  }

 private:
  // How many characters from the front of text write may append at once.
  std::size_t printableRun(std::string_view text) const {
    const std::size_t unsent = buffer_.unsent().size();
    if (column() >= kLineWidth - 1 || unsent + 1 >= kMostUnsent) return 0;
    const std::size_t most =
        std::min({text.size(), static_cast<std::size_t>(kLineWidth - 1 - column()),
                  kMostUnsent - 1 - unsent});
    return printableCount(text.substr(0, most));
  }

  void send(std::uint8_t code) {
    const char byte = static_cast<char>(code);
    send({&byte, 1});
  }
  void send(std::string_view bytes) {
    buffer_.gather(bytes);
    if (buffer_.unsent().size() >= kMostUnsent) channel_.flush();
  }

  OutputChannel& channel_;
  PrintBuffer& buffer_;
};

OutputChannel::OutputChannel(Screen& screen, PrinterPort& printer, OutputSteps& steps)
    : screen_(screen), printer_(printer), steps_(steps) {
  steps_.registerChannel(this);
}

OutputChannel::~OutputChannel() {
  try {
    closeDevice();
  } catch (const ConsoleError&) {
    // Closing sends nothing; a port that still fails here has nothing left to lose.
  }
  steps_.unregisterChannel(this);
}

void OutputChannel::open(std::string_view name) {
  if (isOpen()) raise(ErrorCode::fileAlreadyOpen);
  if (name == "SCRN:") {
    device_ = Device::screen;
  } else if (name == "LPT1:") {
    printer_.open();
    buffer_.setColumn(0);
    device_ = Device::printer;
    steps_.startPrinting();
  } else {
    raise(ErrorCode::badFileNameOrNumber);
  }
}

void OutputChannel::close() {
  if (onPrinter()) steps_.sendEndedSteps();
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
  buffer_.discard();
  if (printer) {
    steps_.stopPrinting();
    printer_.close();
  }
}

void OutputChannel::finish() {
  if (!isOpen()) raise(ErrorCode::badFileNameOrNumber);
  if (!onPrinter()) return;
  steps_.sendEndedSteps();
  flush();
  printer_.finish();
}

void OutputChannel::endSheet() {
  if (!isOpen()) raise(ErrorCode::badFileNameOrNumber);
  if (!onPrinter()) return;
  steps_.sendEndedSteps();
  flush();
  printer_.endSheet();
}

void OutputChannel::flush() {
  if (buffer_.unsent().empty()) return;
  std::string_view rest(buffer_.unsent());
  try {
    printer_.send(rest);
  } catch (const ConsoleError&) {
    buffer_.failedAfter(buffer_.unsent().size() - rest.size());
    throw;
  }
  buffer_.sent();
}

void OutputChannel::returnToColumn(int column) {
  if (!onPrinter()) return;
  PrinterTarget target(*this, buffer_);
  if (std::optional<PrintBuffer::Replay> replay = buffer_.takeReplay()) {
    target.moveTo(replay->column);
    buffer_.putBack(*replay);
  }
  target.moveTo(column);
  // The step's own bytes begin after those that brought the printer back: held, it is sent
  // again from there (a failure in those bytes is still the step's).
  buffer_.markStepStart();
}

void OutputChannel::beginStep() {
  if (!onPrinter()) return;
  buffer_.beginStep();
}

void OutputChannel::endStep(bool sendNow) {
  if (!onPrinter()) return;
  // A failure now is this step's own, and it is sent again from its first item.
  if (buffer_.endStep(sendNow)) flush();
}

bool OutputChannel::isOpen() const { return device_ != Device::closed; }
bool OutputChannel::onPrinter() const { return device_ == Device::printer; }

template <class Write>
void OutputChannel::withTarget(const Write& write) {
  switch (device_) {
    case Device::closed:
      raise(ErrorCode::badFileNameOrNumber);
    case Device::screen:
      write(screen_);
      return;
    case Device::printer: {
      PrinterTarget printer(*this, buffer_);
      if (steps_.inOutputStep()) return write(printer);  // the step sends the bytes
      steps_.sendEndedSteps();  // what the steps before printed comes first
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

void OutputChannel::printPictured(std::string_view pictured, ItemEnding ending) {
  withTarget([&](PrintTarget& target) { console::printPictured(target, pictured, ending); });
}

void OutputChannel::printPicturedLine(std::span<const std::string_view> pictured) {
  if (pictured.empty()) return;
  const std::span<const std::string_view> held = pictured.first(pictured.size() - 1);
  if (gathersWhole(held)) {
    buffer_.holdSteps(held);
  } else {
    for (std::string_view text : held) steps_.step([&] { printPictured(text); });
  }
  steps_.step([&] { printPictured(pictured.back(), ItemEnding::lineEnd); });
}

// Each step would be outermost with this channel alone on the printer; its text would go in as
// one run (printable, short of the 80th column and of the gathered limit) and leave the column
// past 0, so that its end holds it and sends nothing.
bool OutputChannel::gathersWhole(std::span<const std::string_view> pictured) const {
  if (!onPrinter() || !steps_.plainOutermostStep()) return false;
  std::size_t total = 0;
  for (std::string_view text : pictured) {
    if (printableCount(text) != text.size()) return false;
    total += text.size();
  }
  const auto column = static_cast<std::size_t>(buffer_.column());
  constexpr auto kLastColumn = static_cast<std::size_t>(kLineWidth - 1);
  if (column + total > kLastColumn || buffer_.unsent().size() + total > kMostUnsent - 1)
    return false;
  return pictured.empty() || column + pictured.front().size() > 0;
}

void OutputChannel::tabTo(int n) {
  withTarget([&](PrintTarget& target) { console::tabTo(target, n); });
}

void OutputChannel::spaces(int n) {
  withTarget([&](PrintTarget& target) { console::spaces(target, n); });
}

}  // namespace console
