// Reading keys from curses: bytes made characters of the locale, key codes looked up, a hang-up
// told apart from a wait that ran out; the key decoder makes PC keys of them.
#include "console/host/terminal_keys.hpp"

#include <curses.h>
#include <poll.h>
#include <term.h>
#include <unistd.h>

#include <string>

#include "console/host/terminfo_string.hpp"

namespace console {

namespace {

// Codes of our own for the sequences taught to curses, above its own.
constexpr int kOwnCodes = KEY_MAX + 1;

// What one poll over the terminal and the wake-up descriptor saw.
struct Ready {
  bool input = false;  // the terminal has bytes, or has hung up or failed: curses reads it
  bool gone = false;   // hung up, in error, or no terminal at all
};

// Blocks until the terminal or the wake-up descriptor has something, a signal arrives, or ms
// pass (-1: no limit; 0: only looks). One poll for both.
Ready waitForInput(int wake, int ms) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake, POLLIN, 0}};
  if (poll(fds, wake >= 0 ? 2 : 1, ms) <= 0) return {};  // nothing, or a signal came
  const bool gone = (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  return {gone || (fds[0].revents & POLLIN) != 0, gone};
}

// Whether the terminal still has something to read after curses read nothing (the end of the
// input) or has failed; false while it merely waits.
bool stillReadable() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, 0) > 0 && input.revents != 0;
}

}  // namespace

// A pad of one cell: curses reads keys from it without ever drawing a window (the painter
// draws), so that a read never repaints the screen with curses' idea of it.
struct TerminalKeys::Window {
  WINDOW* pad;
};

TerminalKeys::TerminalKeys(TerminalKeys&&) noexcept = default;

TerminalKeys::~TerminalKeys() {
  if (window_) delwin(window_->pad);
}

TerminalKeys::TerminalKeys(int wake, bool (*takeSizeSignal)())
    : window_(new Window{newpad(1, 1)}), wake_(wake), takeSizeSignal_(takeSizeSignal) {
  keypad(window_->pad, TRUE);
  meta(window_->pad, TRUE);
  wtimeout(window_->pad, 0);
  for (const KeyCapability& entry : keyCapabilities()) {
    const char* sequence = capability(entry.name);
    if (sequence == nullptr) continue;
    const int code = key_defined(sequence);
    if (code > 0) codes_.emplace(static_cast<unsigned>(code), entry.key);
  }
  for (const KeySequence& entry : knownSequences()) {
    const std::string sequence(entry.sequence);
    const int code = key_defined(sequence.c_str());
    if (code > 0) {
      codes_.emplace(static_cast<unsigned>(code), entry.key);
    } else if (code == 0) {  // unknown and no prefix of another: teach it
      const int own = kOwnCodes + static_cast<int>(entry.key);
      define_key(sequence.c_str(), own);
      codes_.emplace(static_cast<unsigned>(own), entry.key);
    }
  }
}

// Curses gives the bytes of characters one by one (and key codes above them); the decoder makes
// characters of them, so that a byte that is no character in the locale is dropped alone.
void TerminalKeys::readCurses() {
  std::u32string characters;
  for (;;) {
    const int value = wgetch(window_->pad);
    // After nothing curses holds no bytes, and the terminal had nothing either.
    cursesHolds_ = value != ERR && mayHoldAfter(value);
    const bool byte = value != ERR && value <= 0xFF;
    if (byte) {
      characters_.take(static_cast<unsigned char>(value), characters);
    } else {
      characters_.dropUnfinished(characters);
    }
    for (char32_t c : characters) pending_.push_back({TerminalInput{false, c, std::nullopt}});
    if (!byte && value != ERR) queueCode(value);
    if (!byte || !characters.empty()) return;  // the rest of a character comes with its first byte
  }
}

// Curses binds no sequence that continues a bound one (it refuses to define such a pair), so it
// gives a key's code as soon as the last byte of its sequence is read and reads nothing beyond.
// A byte may leave the rest of a sequence that did not match; a change of size and a code we do
// not know say nothing of what curses holds.
bool TerminalKeys::mayHoldAfter(int value) const {
  return value <= 0xFF || value == KEY_RESIZE || codes_.count(static_cast<unsigned>(value)) == 0;
}

void TerminalKeys::queueCode(int code) {
  if (code == KEY_RESIZE) {
    pending_.push_back({TerminalInput{true, 0, std::nullopt}, true});
    return;
  }
  const auto known = codes_.find(static_cast<unsigned>(code));
  const std::optional<TerminalKey> key =
      known != codes_.end() ? std::optional(known->second) : std::nullopt;
  pending_.push_back({TerminalInput{true, 0, key}});
}

std::optional<TerminalKeys::Input> TerminalKeys::takePending() {
  if (pending_.empty()) return std::nullopt;
  const Input input = pending_.front();
  pending_.pop_front();
  return input;
}

// Curses is asked only when it can have something: bytes it holds already, a change of size
// it has noted (it reports that from a read), or a terminal that the poll found readable.
// Else one poll over the terminal and the wake-up descriptor is the whole cost of a look, and a
// paced look skips even that soon after the last poll.
std::optional<TerminalKeys::Input> TerminalKeys::next(int ms, bool paced) {
  if (!pending_.empty() || gone_) return takePending();
  if (cursesHolds_ || takeSizeSignal_()) readCurses();
  if (!pending_.empty()) return takePending();
  if (paced && ms == 0 && !looks_.due(steadyNowUs())) return std::nullopt;
  const Ready ready = waitForInput(wake_, ms);
  looks_.polled(steadyNowUs());
  if (ready.input || takeSizeSignal_()) readCurses();
  if (!pending_.empty()) return takePending();
  if (ready.gone) {
    // A hung-up terminal returns at once for ever: the caller ends instead of spinning.
    gone_ = true;
  } else if (ready.input) {
    // Readable, yet curses read nothing: a key that came just now, or the end of the input.
    readCurses();
    gone_ = pending_.empty() && stillReadable();
  }
  return takePending();
}

std::optional<TerminalInput> TerminalKeys::waiting() {
  const std::optional<Input> input = next(0);
  if (!input) return std::nullopt;
  if (input->resized) {  // not part of a key: left for the next read
    pending_.push_front(*input);
    return std::nullopt;
  }
  return input->input;
}

void TerminalKeys::giveBack(const TerminalInput& input) { pending_.push_front({input}); }

TerminalKeys::Result TerminalKeys::read(int ms, bool capitalsRule, Key& key) {
  const std::optional<Input> input = next(ms, true);
  if (!input) return gone_ ? Result::gone : Result::nothing;
  if (input->resized) return Result::resized;
  const std::optional<Key> decoded = decodeKey(input->input, *this, capitalsRule);
  if (!decoded) return Result::nothing;
  key = *decoded;
  return Result::key;
}

}  // namespace console
