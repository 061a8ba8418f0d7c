// The keyboard: the type-ahead queue, pollKey and waitKey, the pause on the host clock, the
// capitals rule and the break check between program steps.
#include "console/console.hpp"

#include <algorithm>

namespace console {

namespace {

// A pause of n seconds lasts 18 n + n / 5 (rounded) ticks of 18.2 per second.
std::int64_t pauseMs(int seconds) {
  const std::int64_t n = seconds;
  const std::int64_t ticks = 18 * n + (2 * n + 5) / 10;
  return (ticks * 10000 + 91) / 182;
}

}  // namespace

Key keys::function(int n) {
  const int scan = n <= 10 ? 58 + n : 122 + n;  // F1-F10 are 59-68, F11 and F12 133 and 134
  return Key{'\0', static_cast<char>(scan)};
}

Key Console::pollKey() {
  present();
  if (typeAhead_.empty()) drainHost();
  if (typeAhead_.empty()) return "";
  Key key = std::move(typeAhead_.front());
  typeAhead_.pop_front();
  return key;
}

Key Console::waitKey() {
  for (;;) {
    Key key = pollKey();
    if (!key.empty()) return key;
    // An empty key is a modifier pressed alone: it ends a pause and is not queued.
    if (auto pressed = host_.nextKey(std::nullopt); pressed && !pressed->empty()) {
      return *pressed;
    }
  }
}

void Console::pause(int seconds) {
  // Keys already waiting stay queued and do not end the pause; only a new press does.
  drainHost();
  present();
  const std::optional<std::int64_t> end =
      seconds > 0 ? std::optional(host_.nowMs() + pauseMs(seconds)) : std::nullopt;
  while (!end || host_.nowMs() < *end) {
    const std::optional<Key> key = host_.nextKey(end);
    if (key) {
      if (!key->empty()) typeAhead_.push_back(*key);
      return;
    }
  }
}

void Console::forceCapsLock() { host_.forceCapsLock(); }

void Console::checkBreak() {
  drainHost();
  const auto isBreak = [](const Key& key) { return key == keys::ctrlC || key == keys::ctrlBreak; };
  if (std::any_of(typeAhead_.begin(), typeAhead_.end(), isBreak)) {
    typeAhead_.clear();
    stopForBreak();
  }
}

void Console::discardKeys() {
  drainHost();
  typeAhead_.clear();
}

void Console::drainHost() {
  while (std::optional<Key> key = host_.nextKey(host_.nowMs())) {
    if (!key->empty()) typeAhead_.push_back(*key);
  }
}

}  // namespace console
