// Line entry: the editing keys, and the one item of a typed line.
#include "console/line_entry.hpp"

#include <array>
#include <cctype>

namespace console {

namespace {

constexpr std::size_t kMaxLine = 255;
constexpr int kTabStop = 8;

// Character codes the editor acts on besides Enter, Backspace and Tab.
constexpr std::uint8_t kCtrlC = 3;
constexpr std::uint8_t kCtrlU = 21;
constexpr std::uint8_t kEscape = 27;

// Ctrl letters that act as editing keys: Ctrl+B, F, E, K, N and R.
struct CtrlAlias {
  std::uint8_t code;
  ScanCode scan;
};
constexpr std::array<CtrlAlias, 6> kCtrlAliases{{{2, ScanCode::ctrlLeft},
                                                 {6, ScanCode::ctrlRight},
                                                 {5, ScanCode::ctrlEnd},
                                                 {11, ScanCode::home},
                                                 {14, ScanCode::end},
                                                 {18, ScanCode::insert}}};

using Outcome = LineEditor::Outcome;

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// The editing keys that move or cut; they end insert mode.
bool isMoveKey(std::uint8_t scan) {
  switch (scan) {
    case scanValue(ScanCode::home):
    case scanValue(ScanCode::left):
    case scanValue(ScanCode::right):
    case scanValue(ScanCode::end):
    case scanValue(ScanCode::ctrlLeft):
    case scanValue(ScanCode::ctrlRight):
    case scanValue(ScanCode::ctrlEnd):
      return true;
    default:
      return false;
  }
}

}  // namespace

Outcome LineEditor::apply(const Key& key) {
  if (key.size() == 1) return applyCharacter(static_cast<std::uint8_t>(key[0]));
  if (key.size() == 2 && key[0] == '\0') return applyExtended(static_cast<std::uint8_t>(key[1]));
  return Outcome::editing;  // no key of the editor
}

Outcome LineEditor::applyCharacter(std::uint8_t code) {
  switch (code) {
    case '\r':
      return Outcome::done;
    case kCtrlC:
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
    case kCtrlU:
    case kEscape:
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
    if (alias.code == code) return applyExtended(scanValue(alias.scan));
  }
  host_.bell();
  return Outcome::editing;
}

Outcome LineEditor::applyExtended(std::uint8_t code) {
  switch (code) {
    case scanValue(ScanCode::ctrlBreak):
      return Outcome::stop;
    case scanValue(ScanCode::insert):
      insert_ = !insert_;
      return Outcome::editing;
    case scanValue(ScanCode::del):
      if (position_ < line_.size()) erase(position_, 1);
      return Outcome::editing;
    default:
      break;
  }
  if (isFunctionScan(code)) return Outcome::editing;
  if (!isMoveKey(code)) {
    host_.bell();
    return Outcome::editing;
  }
  insert_ = false;
  switch (code) {
    case scanValue(ScanCode::left):
      if (position_ > 0) moveTo(position_ - 1);
      break;
    case scanValue(ScanCode::right):  // at the end of the line it types a blank
      if (position_ < line_.size()) {
        moveTo(position_ + 1);
      } else {
        type(' ');
      }
      break;
    case scanValue(ScanCode::ctrlLeft):
      wordLeft();
      break;
    case scanValue(ScanCode::ctrlRight):
      wordRight();
      break;
    case scanValue(ScanCode::home):
      moveTo(0);
      break;
    case scanValue(ScanCode::end):
      moveTo(line_.size());
      break;
    case scanValue(ScanCode::ctrlEnd):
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

}  // namespace console
