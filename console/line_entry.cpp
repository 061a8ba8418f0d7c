// Line entry: one line typed and edited at the console cursor, and readLine and inputText on top
// of it. Entry positions count from 0; the line's characters stand one after another from the
// cell where the entry began, wrapping at column 80 like any other output.
#include <array>
#include <cctype>
#include <cstdint>

#include "console/console.hpp"

namespace console {

namespace {

constexpr std::size_t kMaxLine = 255;
constexpr int kTabStop = 8;

// Scan codes of the editing keys (code 0 followed by the scan code).
enum Scan : std::uint8_t {
  kCtrlBreak = 0,
  kHome = 71,
  kLeft = 75,
  kRight = 77,
  kEnd = 79,
  kIns = 82,
  kDel = 83,
  kCtrlLeft = 115,
  kCtrlRight = 116,
  kCtrlEnd = 117,
};

// Ctrl letters that act as editing keys: Ctrl+B, F, E, K, N and R.
struct CtrlAlias {
  std::uint8_t code;
  Scan scan;
};
constexpr std::array<CtrlAlias, 6> kCtrlAliases{{
    {2, kCtrlLeft}, {6, kCtrlRight}, {5, kCtrlEnd}, {11, kHome}, {14, kEnd}, {18, kIns}}};

enum class Outcome { editing, done, stop };

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

bool isFunctionKey(std::uint8_t scan) {
  return (scan >= 59 && scan <= 68) || (scan >= 84 && scan <= 113) || (scan >= 133 && scan <= 140);
}

// The editing keys that move or cut; they end insert mode.
bool isMoveKey(std::uint8_t scan) {
  for (Scan key : {kHome, kLeft, kRight, kEnd, kCtrlLeft, kCtrlRight, kCtrlEnd}) {
    if (scan == key) return true;
  }
  return false;
}

class LineEditor {
 public:
  LineEditor(Screen& screen, Host& host)
      : screen_(screen),
        host_(host),
        baseRow_(screen.cursorRow()),
        baseOffset_(screen.cursorColumn() - 1),
        scrolls_(screen.scrollCount()) {}

  Outcome apply(const Key& key);
  const std::string& line() const { return line_; }
  bool insertMode() const { return insert_; }

 private:
  Outcome applyCharacter(std::uint8_t code);
  Outcome applyExtended(std::uint8_t scan);
  bool type(char c);
  void erase(std::size_t from, std::size_t count);
  void moveTo(std::size_t position);
  void wordLeft();
  void wordRight();
  void redrawFrom(std::size_t from, std::size_t oldLength);
  void placeCursor(std::size_t index, bool atEnd);

  Screen& screen_;
  Host& host_;
  std::string line_;
  std::size_t position_ = 0;
  bool insert_ = false;
  int baseRow_;     // the row of the line's first character, moved up as the window scrolls
  int baseOffset_;  // its column minus 1 (80 when the entry began at a pending wrap)
  long scrolls_;
};

Outcome LineEditor::apply(const Key& key) {
  if (key.size() == 1) return applyCharacter(static_cast<std::uint8_t>(key[0]));
  if (key.size() == 2 && key[0] == '\0') return applyExtended(static_cast<std::uint8_t>(key[1]));
  return Outcome::editing;  // a modifier alone
}

Outcome LineEditor::applyCharacter(std::uint8_t code) {
  switch (code) {
    case '\r':
      return Outcome::done;
    case 3:  // Ctrl+C
      return Outcome::stop;
    case '\b':
      if (position_ > 0) {
        --position_;  // before the erase, which keeps the position inside the shorter line
        erase(position_, 1);
      } else if (!line_.empty()) {
        erase(0, 1);
      }
      return Outcome::editing;
    case '\t':
      for (std::size_t n = kTabStop - position_ % kTabStop; n > 0 && type(' '); --n) {
      }
      return Outcome::editing;
    case 21:  // Ctrl+U
    case 27:  // Esc
      insert_ = false;
      erase(0, line_.size());
      moveTo(0);
      return Outcome::editing;
    default:
      break;
  }
  if (code >= 32) {
    type(static_cast<char>(code));
    return Outcome::editing;
  }
  for (const CtrlAlias& alias : kCtrlAliases) {
    if (alias.code == code) return applyExtended(alias.scan);
  }
  host_.bell();
  return Outcome::editing;
}

Outcome LineEditor::applyExtended(std::uint8_t scan) {
  switch (scan) {
    case kCtrlBreak:
      return Outcome::stop;
    case kIns:
      insert_ = !insert_;
      return Outcome::editing;
    case kDel:
      if (position_ < line_.size()) erase(position_, 1);
      return Outcome::editing;
    default:
      break;
  }
  if (isFunctionKey(scan)) return Outcome::editing;
  if (!isMoveKey(scan)) {
    host_.bell();
    return Outcome::editing;
  }
  insert_ = false;
  switch (scan) {
    case kLeft:
      if (position_ > 0) moveTo(position_ - 1);
      break;
    case kRight:  // at the end of the line it types a blank
      if (position_ < line_.size()) {
        moveTo(position_ + 1);
      } else {
        type(' ');
      }
      break;
    case kCtrlLeft:
      wordLeft();
      break;
    case kCtrlRight:
      wordRight();
      break;
    case kHome:
      moveTo(0);
      break;
    case kEnd:
      moveTo(line_.size());
      break;
    case kCtrlEnd:
      erase(position_, line_.size() - position_);
      break;
    default:
      break;
  }
  return Outcome::editing;
}

// Types one character at the position; false (and the bell) when the line is full.
bool LineEditor::type(char c) {
  const std::size_t oldLength = line_.size();
  const bool replaces = !insert_ && position_ < oldLength;
  if (!replaces && oldLength >= kMaxLine) {
    host_.bell();
    return false;
  }
  if (replaces) {
    line_[position_] = c;
  } else {
    line_.insert(position_, 1, c);
  }
  redrawFrom(position_, oldLength);
  moveTo(position_ + 1);
  return true;
}

void LineEditor::erase(std::size_t from, std::size_t count) {
  if (count == 0) return;
  const std::size_t oldLength = line_.size();
  line_.erase(from, count);
  redrawFrom(from, oldLength);
  moveTo(position_ > line_.size() ? line_.size() : position_);
}

void LineEditor::moveTo(std::size_t position) {
  position_ = position;
  placeCursor(position_, position_ == line_.size());
}

void LineEditor::wordLeft() {
  std::size_t p = position_;
  while (p > 0 && !isWordChar(line_[p - 1])) --p;
  while (p > 0 && isWordChar(line_[p - 1])) --p;
  moveTo(p);
}

void LineEditor::wordRight() {
  std::size_t p = position_;
  while (p < line_.size() && isWordChar(line_[p])) ++p;
  while (p < line_.size() && !isWordChar(line_[p])) ++p;
  moveTo(p);
}

// Rewrites the line from index from, and blanks the cells the old, longer line used.
void LineEditor::redrawFrom(std::size_t from, std::size_t oldLength) {
  placeCursor(from, true);
  const std::size_t end = line_.size() > oldLength ? line_.size() : oldLength;
  for (std::size_t i = from; i < end; ++i) {
    screen_.put(i < line_.size() ? static_cast<std::uint8_t>(line_[i]) : std::uint8_t{' '});
  }
  // Characters that reached the window's bottom row scrolled the line up with the window.
  baseRow_ -= static_cast<int>(screen_.scrollCount() - scrolls_);
  scrolls_ = screen_.scrollCount();
}

// Puts the screen cursor at the cell of the character index. Where that cell starts a row and
// nothing stands in it yet (atEnd), the cursor is a pending wrap at the end of the row above,
// as after any character written in column 80.
void LineEditor::placeCursor(std::size_t index, bool atEnd) {
  const int offset = baseOffset_ + static_cast<int>(index);
  if (atEnd && offset > 0 && offset % kColumns == 0) {
    screen_.setCursor(baseRow_ + offset / kColumns - 1, kColumns + 1);
  } else {
    screen_.setCursor(baseRow_ + offset / kColumns, offset % kColumns + 1);
  }
}

}  // namespace

std::optional<std::string> inputItem(std::string_view line) {
  std::size_t i = line.find_first_not_of(' ');
  if (i == std::string_view::npos) return std::string();
  if (line[i] == '"') {
    const std::size_t close = line.find('"', i + 1);
    if (close == std::string_view::npos) return std::string(line.substr(i + 1));
    if (line.find_first_not_of(' ', close + 1) != std::string_view::npos) return std::nullopt;
    return std::string(line.substr(i + 1, close - i - 1));
  }
  if (line.find(',', i) != std::string_view::npos) return std::nullopt;
  const std::size_t last = line.find_last_not_of(' ');
  return std::string(line.substr(i, last - i + 1));
}

std::string Console::editLine() {
  LineEditor editor(screen_, host_);
  cursorVisible_ = true;
  for (;;) {
    insertMode_ = editor.insertMode();
    const Outcome outcome = editor.apply(waitKey());
    if (outcome == Outcome::editing) continue;
    cursorVisible_ = false;
    insertMode_ = false;
    if (outcome == Outcome::stop) stopForBreak();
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

}  // namespace console
