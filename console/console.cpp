// The console: screen operations and printing on the screen, the keyboard (the type-ahead queue,
// the pause on the host clock, the break check between program steps), line entry and the
// program end. The output steps, the handler and the channels are OutputSteps'.
#include "console/console.hpp"

#include <algorithm>
#include <utility>

#include "console/line_entry.hpp"

namespace console {

namespace {

// A pause of n seconds lasts 18 n + n / 5 (rounded) ticks of 18.2 per second.
std::int64_t pauseMs(int seconds) {
  const std::int64_t n = seconds;
  const std::int64_t ticks = 18 * n + (2 * n + 5) / 10;
  return (ticks * 10000 + 91) / 182;
}

bool isBreakKey(const Key& key) { return key == keys::ctrlC || key == keys::ctrlBreak; }

}  // namespace

Console::Console(Host& host, PrinterPort& printer, std::string programName)
    : host_(host), printer_(printer), programName_(std::move(programName)) {}

Console::~Console() = default;

void Console::clearAll() { screen_.clearAll(); }
void Console::clearWindow() { screen_.clearWindow(); }
void Console::setViewWindow(int top, int bottom) { screen_.setViewWindow(top, bottom); }
void Console::locate(int row, int column) { screen_.locate(row, column); }

void Console::setColor(int foreground, std::optional<int> background, std::optional<int> border) {
  screen_.setColor(foreground, background, border);
}

void Console::printText(const PrintItem& item, ItemEnding ending) {
  console::printText(screen_, item, ending);
}

void Console::tabTo(int n) { console::tabTo(screen_, n); }
void Console::spaces(int n) { console::spaces(screen_, n); }

Key Console::pollKey() {
  present();
  return takeWaitingKey();
}

Key Console::pollKeyBetweenSteps() {
  if (!host_.holdFrame()) present();
  return takeWaitingKey();
}

Key Console::takeWaitingKey() {
  if (typeAhead_.empty()) drainHost();
  if (typeAhead_.empty()) return Key();
  Key key = std::move(typeAhead_.front());
  typeAhead_.pop_front();
  dropping_ = false;
  ++keysTaken_;
  return key;
}

Key Console::waitKey() {
  sendEndedSteps();  // the printer has the whole of what was printed before the program waits
  for (;;) {
    Key key = pollKey();
    if (!key.empty()) return key;
    // A modifier pressed alone is no key: the wait goes on.
    if (std::optional<KeyEvent> event = host_.nextKey(std::nullopt)) {
      if (Key* pressed = std::get_if<Key>(&*event)) {
        ++keysTaken_;
        return std::move(*pressed);
      }
    }
  }
}

void Console::pause(int seconds) {
  // Keys already waiting stay queued and do not end the pause; only a new press does.
  sendEndedSteps();
  drainHost();
  present();
  const std::optional<std::int64_t> end =
      seconds > 0 ? std::optional(host_.nowMs() + pauseMs(seconds)) : std::nullopt;
  while (!end || host_.nowMs() < *end) {
    if (std::optional<KeyEvent> event = host_.nextKey(end)) {
      queue(*event);
      return;
    }
  }
}

void Console::forceCapsLock() { host_.forceCapsLock(); }

void Console::checkBreak() {
  drainHost();
  if (std::any_of(typeAhead_.begin(), typeAhead_.end(), isBreakKey)) {
    typeAhead_.clear();
    stopForBreak();
  }
}

void Console::discardKeys() {
  drainHost();
  typeAhead_.clear();
}

// A deadline at the start of the host clock has passed: each call only looks for a key, without
// a read of the clock for the deadline.
void Console::drainHost() {
  constexpr std::int64_t kPassed = 0;
  while (std::optional<KeyEvent> event = host_.nextKey(kPassed)) queue(*event);
}

// A full queue drops the key with one bell for each run of dropped keys. A break key is never
// dropped: it takes the place of the newest key, so that a break still stops a flood of keys.
void Console::queue(KeyEvent& event) {
  Key* key = std::get_if<Key>(&event);
  if (key == nullptr) return;
  if (typeAhead_.size() >= kTypeAheadKeys) {
    if (!dropping_) host_.bell();
    dropping_ = true;
    if (!isBreakKey(*key)) return;
    typeAhead_.pop_back();
  }
  typeAhead_.push_back(std::move(*key));
}

std::string Console::editLine() {
  LineEditor editor(screen_, host_);
  cursorVisible_ = true;
  for (;;) {
    insertMode_ = editor.insertMode();
    const LineEditor::Outcome outcome = editor.apply(waitKey());
    if (outcome == LineEditor::Outcome::editing) continue;
    cursorVisible_ = false;
    insertMode_ = false;
    if (outcome == LineEditor::Outcome::stop) stopForBreak();
    return editor.line();
  }
}

std::string Console::readLine(std::string_view prompt) {
  writeAtCursor(prompt);
  std::string line = editLine();
  screen_.lineEnd();
  return line;
}

std::string Console::inputText(std::string_view prompt) {
  for (;;) {
    if (std::optional<std::string> item = inputItem(readLine(prompt))) return *item;
    screen_.lineEnd();
    printText("Redo from start", ItemEnding::lineEnd);
  }
}

void Console::endProgram() {
  steps_.closeChannels();
  present();
  throw ProgramEnd{0};
}

void Console::present() {
  const ScreenView view = screenView(screen_, cursorVisible_, insertMode_);
  screen_.markPresented();  // before the host, which may end the program
  host_.present(view);
}

void Console::writeAtCursor(std::string_view text) {
  for (char c : text) screen_.put(static_cast<std::uint8_t>(c));
}

void Console::stopForBreak() {
  // At the cursor as it stands: no new line first, whatever room is left on the row.
  writeAtCursor("*Break*");
  throw BreakStop{};
}

}  // namespace console
