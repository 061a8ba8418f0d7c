// Reading keys from curses. After an Esc, the characters already waiting decide what it was: a
// lone Esc, Alt with a key, or a sequence curses did not know.
#include "console/host/terminal_keys.hpp"

#include <curses.h>
#include <poll.h>
#include <term.h>
#include <unistd.h>

#include <string>

namespace console {

namespace {

// Codes of our own for the sequences taught to curses, above its own.
constexpr int kOwnCodes = KEY_MAX + 1;

const char* capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return nullptr;
  return value;
}

enum class InputState { waiting, readable, gone };

InputState inputState() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (poll(&input, 1, 0) <= 0) return InputState::waiting;  // nothing, or a signal came
  if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return InputState::gone;
  return (input.revents & POLLIN) != 0 ? InputState::readable : InputState::waiting;
}

}  // namespace

TerminalKeys::TerminalKeys() {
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

std::optional<TerminalKeys::Input> TerminalKeys::readCurses(int ms) {
  wtimeout(stdscr, ms);
  wint_t value = 0;
  const int result = wget_wch(stdscr, &value);
  if (result == ERR) return std::nullopt;
  return Input{result == KEY_CODE_YES, static_cast<unsigned>(value)};
}

std::optional<TerminalKeys::Input> TerminalKeys::next(int ms) {
  if (!pending_.empty()) {
    const Input input = pending_.front();
    pending_.pop_front();
    return input;
  }
  if (gone_) return std::nullopt;
  if (std::optional<Input> input = readCurses(ms)) return input;
  // Nothing came. A hung-up terminal, or one at the end of its input, returns at once for ever:
  // tell that apart from a wait that ran out, so that the caller ends instead of spinning.
  switch (inputState()) {
    case InputState::gone:
      gone_ = true;
      return std::nullopt;
    case InputState::readable:
      // Readable, yet curses read nothing: a key that came just now, or the end of the input.
      if (std::optional<Input> input = readCurses(0)) return input;
      gone_ = inputState() != InputState::waiting;
      return std::nullopt;
    case InputState::waiting:
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Key> TerminalKeys::afterEscape() {
  std::u32string after;
  while (!escapeLength(after)) {
    const std::optional<Input> more = next(0);
    if (!more) break;
    if (more->keyCode) {
      // Alt with a named key gives the key alone; a key after a part of a sequence is its own.
      pending_.push_front(*more);
      if (after.empty()) return std::nullopt;
      break;
    }
    after += static_cast<char32_t>(more->value);
  }
  const std::size_t used = escapeLength(after).value_or(after.size());
  for (std::size_t i = after.size(); i > used; --i) pending_.push_front({false, after[i - 1]});
  return escapeKey(std::u32string_view(after).substr(0, used));
}

TerminalKeys::Result TerminalKeys::read(int ms, bool capitalsRule, Key& key) {
  const std::optional<Input> input = next(ms);
  if (!input) return gone_ ? Result::gone : Result::nothing;
  std::optional<Key> decoded;
  if (input->keyCode) {
    if (input->value == KEY_RESIZE) return Result::resized;
    const auto known = codes_.find(input->value);
    if (known != codes_.end()) decoded = pcKey(known->second);
  } else if (input->value == 0x1b) {
    decoded = afterEscape();
  } else {
    decoded = characterKey(static_cast<char32_t>(input->value), capitalsRule);
  }
  if (!decoded) return Result::nothing;
  key = *decoded;
  return Result::key;
}

}  // namespace console
