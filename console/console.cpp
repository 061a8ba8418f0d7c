// The console: screen operations and printing on the screen, the error handler and the output
// step, the channels and the program end. Keys live in keyboard.cpp, line entry in line_entry.cpp.
#include "console/console.hpp"

#include <algorithm>
#include <utility>

#include "console/channel.hpp"
#include "console/program.hpp"

namespace console {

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

void Console::step(const std::function<void()>& outputStep) {
  std::vector<std::pair<OutputChannel*, int>> startColumns;
  for (OutputChannel* channel : channels_)
    startColumns.emplace_back(channel, channel->printerColumn());
  for (bool again = false;; again = true) {
    try {
      // Sent again from its first item at the column where it began, after the characters the
      // printer took before it failed: the line breaks then fall where they did.
      if (again) {
        for (auto [channel, column] : startColumns) channel->returnToColumn(column);
      }
      outputStep();
      return;
    } catch (const ConsoleError& e) {
      // Inside the handler every error is fatal: leave it to the handler's own guard.
      if (handling_) throw;
      if (handleError(e.code()) != HandlerResult::resume) throw FatalError{ErrorCode::noResume};
    }
  }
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
  host_.present(
      ScreenView{screen_.cells(), screen_.cursorRow(), column, cursorVisible_, insertMode_});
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
