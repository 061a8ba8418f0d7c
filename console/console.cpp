// The console: screen operations and printing on the screen, the keyboard (the type-ahead queue,
// the pause on the host clock, the break check between program steps), line entry, the error
// handler and the output step, the channels and the program end.
#include "console/console.hpp"

#include <algorithm>
#include <utility>

#include "console/channel.hpp"
#include "console/line_entry.hpp"
#include "console/program.hpp"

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
  if (typeAhead_.empty()) drainHost();
  if (typeAhead_.empty()) return "";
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

void Console::drainHost() {
  while (std::optional<KeyEvent> event = host_.nextKey(host_.nowMs())) queue(*event);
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

void Console::installHandler(Handler handler) { handler_ = std::move(handler); }

HandlerResult Console::handleError(ErrorCode code) {
  if (!handler_ || handling_) throw FatalError{code};
  handling_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{handling_};
  try {
    return handler_(code);
  } catch (const ConsoleError& e) {
    throw FatalError{e.code()};
  }
}

void Console::step(const std::function<void()>& outputStep) { runStep(outputStep, false); }

void Console::sendEndedSteps() {
  if (inOutputStep() || handling_) return;
  for (OutputChannel* channel : channels_) {
    if (channel->holdsEndedSteps()) return runStep([] {}, true);
  }
}

void Console::runStep(const std::function<void()>& outputStep, bool sendAtEnd) {
  // A step inside a step is a line of its own: what came before belongs to no step of it.
  const bool outermost = steps_ == 0;
  if (!outermost) flushChannels();
  struct Depth {
    int& steps;
    ~Depth() { --steps; }
  } depth{++steps_};
  std::vector<std::pair<OutputChannel*, int>> startColumns;
  for (OutputChannel* channel : channels_) {
    if (outermost) channel->beginStep();
    startColumns.emplace_back(channel, channel->printerColumn());
  }
  for (bool again = false;; again = true) {
    try {
      // Sent again from its first item at the column where it began, after the characters the
      // printer took before it failed: the line breaks then fall where they did.
      if (again) {
        for (auto [channel, column] : startColumns) channel->returnToColumn(column);
      }
      outputStep();
      for (OutputChannel* channel : channels_) {
        if (outermost)
          channel->endStep(sendAtEnd);
        else
          channel->flush();
      }
      return;
    } catch (const ConsoleError& e) {
      // A printer that fails on what came before the error reports its own instead.
      const ErrorCode code = sendUnsent().value_or(e.code());
      // Inside the handler every error is fatal: leave it to the handler's own guard.
      if (handling_) {
        if (code == e.code()) throw;
        raise(code);
      }
      if (handleError(code) != HandlerResult::resume) throw FatalError{ErrorCode::noResume};
    } catch (...) {
      // The program leaves the step (a break, a stop): a printer failure has nothing to retry.
      (void)sendUnsent();
      throw;
    }
  }
}

void Console::flushChannels() {
  for (OutputChannel* channel : channels_) channel->flush();
}

std::optional<ErrorCode> Console::sendUnsent() {
  try {
    flushChannels();
  } catch (const ConsoleError& failure) {
    return failure.code();
  }
  return std::nullopt;
}

void Console::endProgram() {
  closeChannels();
  present();
  throw ProgramEnd{0};
}

void Console::registerChannel(OutputChannel* channel) { channels_.push_back(channel); }

void Console::unregisterChannel(OutputChannel* channel) {
  channels_.erase(std::remove(channels_.begin(), channels_.end(), channel), channels_.end());
}

void Console::closeChannels() {
  for (OutputChannel* channel : channels_) channel->close();
}

void Console::present() {
  const int column = std::min(screen_.cursorColumn(), kColumns);
  const WindowScroll scroll{screen_.windowTop(), screen_.windowBottom(), screen_.scrollCount()};
  host_.present(ScreenView{screen_.cells(), screen_.cursorRow(), column, cursorVisible_,
                           insertMode_, scroll});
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
