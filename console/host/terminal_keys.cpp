// Reading keys from the terminal ourselves: one poll over the terminal and the wake-up
// descriptor, one read of all the bytes waiting, and the key reader's match of the sequences;
// a hang-up told apart from a wait that ran out.
#include "console/host/terminal_keys.hpp"

#include <curses.h>
#include <poll.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "console/host/terminfo_string.hpp"
#include "console/stop_request.hpp"

namespace console {

namespace {

// Beyond KEY_MAX, curses numbers the keys of the entry's extended capabilities from its first
// free code on: the enumeration stops after this many free codes in a row.
constexpr int kFreeCodesAfterLast = 64;

// Every sequence curses binds to a key of the entry, ours or not (keypad mode builds the list).
template <class F>
void forEachBoundSequence(F&& f) {
  int free = 0;  // free codes in a row after KEY_MAX
  for (int code = KEY_MIN; code <= KEY_MAX || free < kFreeCodesAfterLast; ++code) {
    char* sequence = keybound(code, 0);
    if (code > KEY_MAX) free = sequence == nullptr ? free + 1 : 0;
    for (int count = 1; sequence != nullptr; ++count) {
      f(sequence);
      std::free(sequence);
      sequence = keybound(code, count);
    }
  }
}

// The sequences of the entry's keys that are ours; the sequences that terminals send for our
// keys whatever the entry says, unless one of the entry's sequences holds them or continues
// them; the entry's other keys, which are dropped whole rather than read as characters.
KeyTable entryKeys() {
  KeyTable table;
  for (const KeyCapability& entry : keyCapabilities()) {
    if (const char* sequence = capability(entry.name)) table.add(sequence, entry.key);
  }
  forEachBoundSequence([&table](const char* sequence) { table.add(sequence, std::nullopt); });
  for (const KeySequence& entry : knownSequences()) table.add(entry.sequence, entry.key);
  return table;
}

// The ms left until endUs on the steady clock, at least 0.
int msUntil(std::int64_t endUs) {
  const std::int64_t left = endUs - steadyNowUs();
  return left <= 0 ? 0 : static_cast<int>((left + 999) / 1000);
}

}  // namespace

TerminalKeys::TerminalKeys(TerminalKeys&&) noexcept = default;

TerminalKeys::~TerminalKeys() = default;

TerminalKeys::TerminalKeys(int wake, bool (*takeSizeSignal)())
    : reader_(entryKeys(), escapeDelayMs(std::getenv("ESCDELAY"))),
      wake_(wake),
      takeSizeSignal_(takeSizeSignal) {}

TerminalKeys::Result TerminalKeys::read(int ms, bool capitalsRule, Key& key) {
  if (takeSizeSignal_()) return Result::resized;
  std::optional<TerminalInput> input = reader_.next(*this);
  if (!input) {
    if (gone_) return Result::gone;
    // A look soon after the last poll finds only what was read already.
    if (ms == 0 && !looks_.due(steadyNowUs())) return Result::nothing;
    wait(ms);
    if (takeSizeSignal_()) return Result::resized;
    input = reader_.next(*this);
    if (!input) return gone_ ? Result::gone : Result::nothing;
  }
  const std::optional<Key> decoded = reader_.key(*input, *this, capitalsRule);
  if (!decoded) return Result::nothing;
  key = *decoded;
  return Result::key;
}

void TerminalKeys::wait(int ms) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_, POLLIN, 0}};
  const int ready = poll(fds, wake_ >= 0 ? 2 : 1, ms);
  looks_.polled(steadyNowUs());
  if (ready <= 0 || fds[0].revents == 0) return;  // nothing, a wake-up, or a signal came
  reader_.took(readTerminal(fds[0].revents, reader_.room()));
}

// Only the terminal: a wake-up pending must not cut a sequence short. A signal does not either,
// unless it asks the program to stop.
std::size_t TerminalKeys::more(int ms, std::span<char> room) {
  if (gone_) return 0;
  const std::int64_t endUs = ms > 0 ? steadyNowUs() + std::int64_t{ms} * 1000 : 0;
  for (;;) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, ms);
    if (ready > 0) return readTerminal(input.revents, room);
    if (ready == 0 || errno != EINTR || requestedStop() != 0) return 0;
    ms = msUntil(endUs);
  }
}

std::size_t TerminalKeys::readTerminal(short revents, std::span<char> room) {
  if ((revents & POLLNVAL) != 0) {
    gone_ = true;
    return 0;
  }
  const ssize_t got = ::read(STDIN_FILENO, room.data(), room.size());
  if (got > 0) return static_cast<std::size_t>(got);
  // A hung-up terminal returns at once for ever: the caller ends instead of spinning.
  if (got == 0 || (errno != EINTR && errno != EAGAIN)) gone_ = true;
  return 0;
}

}  // namespace console
