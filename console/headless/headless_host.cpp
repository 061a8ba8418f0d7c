// The scripted host of the tests. Its clock is virtual: it moves only when the program waits,
// so a pause of five seconds costs nothing. Rows and columns count from 1.
#include "console/headless/headless_host.hpp"

#include <cstdio>

#include "console/cp437.hpp"

namespace console {

namespace {

// A key of press() comes this long after the wait began.
constexpr std::int64_t kPressDelayMs = 500;
// This many empty polls in a row are a program looping until a key comes: a wait.
constexpr std::int64_t kBusyLoopPolls = 100000;

}  // namespace

std::string Snapshot::rowText(int row) const {
  std::string codes;
  for (int column = 1; column <= kColumns; ++column) {
    codes += static_cast<char>(cells[cellIndex(row, column)].code);
  }
  return cp437ToUtf8(codes);
}

std::string Snapshot::rowAttrs(int row) const {
  std::string hex;
  for (int column = 1; column <= kColumns; ++column) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", attr(row, column));
    hex += pair;
  }
  return hex;
}

std::uint8_t Snapshot::attr(int row, int column) const {
  return cells[cellIndex(row, column)].attr;
}

void HeadlessHost::type(std::string_view keys) {
  for (char c : keys) typeKey(Key(1, c));
}

void HeadlessHost::typeKey(const Key& key) { script_.push_back(Event{key, When::typed}); }

void HeadlessHost::press(std::string_view keys) {
  for (char c : keys) pressKey(Key(1, c));
}

void HeadlessHost::pressKey(const Key& key) { script_.push_back(Event{key, When::atWait}); }

void HeadlessHost::pressAt(std::int64_t atMs, const KeyEvent& key) {
  script_.push_back(Event{key, When::atTime, atMs});
}

void HeadlessHost::present(const ScreenView& view) {
  view.copyInOrder(current_.cells);
  current_.cursorRow = view.cursorRow;
  current_.cursorColumn = view.cursorColumn;
  current_.cursorVisible = view.cursorVisible;
  current_.insertMode = view.insertMode;
  current_.atMs = nowMs_;
}

std::optional<KeyEvent> HeadlessHost::nextKey(std::optional<std::int64_t> deadlineMs) {
  const bool waits = !deadlineMs || *deadlineMs > nowMs_;
  if (waits) return waitFor(deadlineMs);
  if (!script_.empty()) {
    const Event& next = script_.front();
    if (next.when == When::typed || (next.when == When::atTime && next.atMs <= nowMs_)) {
      idlePolls_ = 0;
      return take();
    }
  }
  if (++idlePolls_ < kBusyLoopPolls) return std::nullopt;
  return waitFor(std::nullopt);
}

// A wait for a key until the deadline (none: without a limit): the screen is recorded, and the
// clock moves on to the moment the next key of the script is pressed, or to the deadline.
std::optional<KeyEvent> HeadlessHost::waitFor(std::optional<std::int64_t> deadlineMs) {
  idlePolls_ = 0;
  waits_.push_back(current_);
  waits_.back().atMs = nowMs_;
  if (script_.empty()) {
    if (!deadlineMs) throw ScriptExhausted(exhaustedMessage());
    nowMs_ = *deadlineMs;
    return std::nullopt;
  }
  const Event& next = script_.front();
  std::int64_t at = nowMs_;
  if (next.when == When::atWait) at = nowMs_ + kPressDelayMs;
  if (next.when == When::atTime && next.atMs > nowMs_) at = next.atMs;
  if (deadlineMs && at > *deadlineMs) {
    nowMs_ = *deadlineMs;
    return std::nullopt;
  }
  nowMs_ = at;
  return take();
}

KeyEvent HeadlessHost::take() {
  KeyEvent key = std::move(script_.front().key);
  script_.pop_front();
  return key;
}

std::string HeadlessHost::exhaustedMessage() const {
  std::string message = "the key script is used up: the program waits for a key at " +
                        std::to_string(nowMs_) + " ms (wait " + std::to_string(waits_.size()) +
                        "), cursor at row " + std::to_string(current_.cursorRow) + ", column " +
                        std::to_string(current_.cursorColumn) + "; the screen:\n";
  for (int row = 1; row <= kRows; ++row) {
    char number[8];
    std::snprintf(number, sizeof number, "%2d ", row);
    message += number + current_.rowText(row) + "\n";
  }
  return message;
}

}  // namespace console
