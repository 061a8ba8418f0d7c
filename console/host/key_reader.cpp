// The terminal's bytes matched against the key table byte by byte from the oldest: a sequence
// becomes its key, any other byte goes to the character decoder.
#include "console/host/key_reader.hpp"

#include <algorithm>
#include <utility>

namespace console {

namespace {

// The room a read gets at least, and the reader's first buffer.
constexpr std::size_t kLeastRoom = 4096;

}  // namespace

// The decoder's look ahead after an Esc: the inputs held, then what the terminal has at once.
class KeyReader::Lookahead : public InputSource {
 public:
  Lookahead(KeyReader& reader, ByteSource& source) : reader_(reader), source_(source) {}

  // Bytes that make no input (stray ones, dropped) do not end the look: the next are read.
  std::optional<TerminalInput> waiting() override {
    for (;;) {
      if (std::optional<TerminalInput> input = reader_.next(source_)) return input;
      if (!reader_.more(source_, 0)) return std::nullopt;
    }
  }
  void giveBack(const TerminalInput& input) override { reader_.ready_.push_front(input); }

 private:
  KeyReader& reader_;
  ByteSource& source_;
};

KeyReader::KeyReader(KeyTable table, int escapeDelayMs)
    : table_(std::move(table)), escapeDelayMs_(escapeDelayMs), bytes_(kLeastRoom) {}

// The bytes held move to the front when the room after them is short, and the buffer grows only
// when they fill most of it.
std::span<char> KeyReader::room() {
  if (bytes_.size() - end_ < kLeastRoom) {
    std::copy(bytes_.begin() + static_cast<std::ptrdiff_t>(head_),
              bytes_.begin() + static_cast<std::ptrdiff_t>(end_), bytes_.begin());
    end_ -= head_;
    head_ = 0;
    if (bytes_.size() - end_ < kLeastRoom) bytes_.resize(end_ + kLeastRoom);
  }
  return std::span<char>(bytes_).subspan(end_);
}

bool KeyReader::more(ByteSource& source, int ms) {
  const std::size_t count = source.more(ms, room());
  took(count);
  return count > 0;
}

std::optional<TerminalInput> KeyReader::nextHeld(ByteSource& source) {
  if (!ready_.empty()) {
    const TerminalInput input = ready_.front();
    ready_.pop_front();
    return input;
  }
  return fromBytes(source);
}

std::optional<Key> KeyReader::key(const TerminalInput& input, ByteSource& source,
                                  bool capitalsRule) {
  Lookahead lookahead(*this, source);
  return decodeKey(input, lookahead, capitalsRule);
}

std::optional<TerminalInput> KeyReader::fromBytes(ByteSource& source) {
  for (;;) {
    if (head_ == end_) {
      head_ = end_ = 0;
      if (!characters_.unfinished()) return std::nullopt;
      if (more(source, 0)) continue;
      // The rest of the character did not come: its bytes are dropped, what they held back kept.
      characters_.dropUnfinished(decoded_);
      return decodedThen(std::nullopt);
    }
    KeyTable::Match match = table_.match(held());
    while (match.mayGrow && more(source, escapeDelayMs_)) match = table_.match(held());
    if (match.length > 0) {
      head_ += match.length;
      const TerminalInput key{true, 0, match.key};
      if (!characters_.unfinished()) return key;
      // A character cut short by a key's sequence is dropped; the key comes after what it held.
      characters_.dropUnfinished(decoded_);
      return decodedThen(key);
    }
    characters_.take(static_cast<unsigned char>(bytes_[head_++]), decoded_);
    if (!decoded_.empty()) return decodedThen(std::nullopt);
  }
}

std::optional<TerminalInput> KeyReader::decodedThen(std::optional<TerminalInput> after) {
  if (decoded_.size() == 1 && !after) {  // one character: the common case, kept nowhere
    const char32_t c = decoded_[0];
    decoded_.clear();
    return TerminalInput{false, c, std::nullopt};
  }
  for (char32_t c : decoded_) ready_.push_back({false, c, std::nullopt});
  decoded_.clear();
  if (after) ready_.push_back(*after);
  if (ready_.empty()) return std::nullopt;
  const TerminalInput first = ready_.front();
  ready_.pop_front();
  return first;
}

}  // namespace console
