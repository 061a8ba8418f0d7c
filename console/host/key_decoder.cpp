// The key tables: the PC keys of the named keys, the Alt letters and digits, and the sequences
// terminals send.
#include "console/host/key_decoder.hpp"

#include <array>
#include <climits>
#include <cwchar>
#include <stdexcept>

#include "console/cp437.hpp"

namespace console {

namespace {

constexpr KeyCapability kCapabilities[] = {
    {"kcuu1", TerminalKey::up},         {"kcud1", TerminalKey::down},
    {"kcub1", TerminalKey::left},       {"kcuf1", TerminalKey::right},
    {"khome", TerminalKey::home},       {"kend", TerminalKey::end},
    {"kpp", TerminalKey::pageUp},       {"knp", TerminalKey::pageDown},
    {"kich1", TerminalKey::insert},     {"kdch1", TerminalKey::del},
    {"kbs", TerminalKey::backspace},    {"kent", TerminalKey::enter},
    {"kcbt", TerminalKey::backTab},     {"kspd", TerminalKey::suspend},
    {"kf1", TerminalKey::f1},           {"kf2", TerminalKey::f2},
    {"kf3", TerminalKey::f3},           {"kf4", TerminalKey::f4},
    {"kf5", TerminalKey::f5},           {"kf6", TerminalKey::f6},
    {"kf7", TerminalKey::f7},           {"kf8", TerminalKey::f8},
    {"kf9", TerminalKey::f9},           {"kf10", TerminalKey::f10},
    {"kf11", TerminalKey::f11},         {"kf12", TerminalKey::f12},
    {"kLFT5", TerminalKey::ctrlLeft},   {"kRIT5", TerminalKey::ctrlRight},
    {"kEND5", TerminalKey::ctrlEnd},    {"kHOM5", TerminalKey::ctrlHome},
    {"kPRV5", TerminalKey::ctrlPageUp}, {"kNXT5", TerminalKey::ctrlPageDown},
};

constexpr KeySequence kSequences[] = {
    // Cursor keys in normal and application mode.
    {"\x1b[A", TerminalKey::up},
    {"\x1bOA", TerminalKey::up},
    {"\x1b[B", TerminalKey::down},
    {"\x1bOB", TerminalKey::down},
    {"\x1b[C", TerminalKey::right},
    {"\x1bOC", TerminalKey::right},
    {"\x1b[D", TerminalKey::left},
    {"\x1bOD", TerminalKey::left},
    // Home and End: xterm, VT220 (tmux, screen, the Linux console) and rxvt.
    {"\x1b[H", TerminalKey::home},
    {"\x1bOH", TerminalKey::home},
    {"\x1b[1~", TerminalKey::home},
    {"\x1b[7~", TerminalKey::home},
    {"\x1b[F", TerminalKey::end},
    {"\x1bOF", TerminalKey::end},
    {"\x1b[4~", TerminalKey::end},
    {"\x1b[8~", TerminalKey::end},
    {"\x1b[2~", TerminalKey::insert},
    {"\x1b[3~", TerminalKey::del},
    {"\x1b[5~", TerminalKey::pageUp},
    {"\x1b[6~", TerminalKey::pageDown},
    {"\x1b[Z", TerminalKey::backTab},
    // Function keys: xterm, VT220 and rxvt, and the Linux console's F1-F5.
    {"\x1bOP", TerminalKey::f1},
    {"\x1bOQ", TerminalKey::f2},
    {"\x1bOR", TerminalKey::f3},
    {"\x1bOS", TerminalKey::f4},
    {"\x1b[11~", TerminalKey::f1},
    {"\x1b[12~", TerminalKey::f2},
    {"\x1b[13~", TerminalKey::f3},
    {"\x1b[14~", TerminalKey::f4},
    {"\x1b[[A", TerminalKey::f1},
    {"\x1b[[B", TerminalKey::f2},
    {"\x1b[[C", TerminalKey::f3},
    {"\x1b[[D", TerminalKey::f4},
    {"\x1b[[E", TerminalKey::f5},
    {"\x1b[15~", TerminalKey::f5},
    {"\x1b[17~", TerminalKey::f6},
    {"\x1b[18~", TerminalKey::f7},
    {"\x1b[19~", TerminalKey::f8},
    {"\x1b[20~", TerminalKey::f9},
    {"\x1b[21~", TerminalKey::f10},
    {"\x1b[23~", TerminalKey::f11},
    {"\x1b[24~", TerminalKey::f12},
    // Ctrl with a cursor key: xterm, old xterm and screen, rxvt.
    {"\x1b[1;5D", TerminalKey::ctrlLeft},
    {"\x1b[5D", TerminalKey::ctrlLeft},
    {"\x1bOd", TerminalKey::ctrlLeft},
    {"\x1b[1;5C", TerminalKey::ctrlRight},
    {"\x1b[5C", TerminalKey::ctrlRight},
    {"\x1bOc", TerminalKey::ctrlRight},
    {"\x1b[1;5F", TerminalKey::ctrlEnd},
    {"\x1b[4;5~", TerminalKey::ctrlEnd},
    {"\x1b[8^", TerminalKey::ctrlEnd},
    {"\x1b[1;5H", TerminalKey::ctrlHome},
    {"\x1b[1;5~", TerminalKey::ctrlHome},
    {"\x1b[7^", TerminalKey::ctrlHome},
    {"\x1b[5;5~", TerminalKey::ctrlPageUp},
    {"\x1b[5^", TerminalKey::ctrlPageUp},
    {"\x1b[6;5~", TerminalKey::ctrlPageDown},
    {"\x1b[6^", TerminalKey::ctrlPageDown},
};

// Alt with a letter, from A to Z.
constexpr std::array<ScanCode, 26> kAltLetters = {
    ScanCode::altA, ScanCode::altB, ScanCode::altC, ScanCode::altD, ScanCode::altE, ScanCode::altF,
    ScanCode::altG, ScanCode::altH, ScanCode::altI, ScanCode::altJ, ScanCode::altK, ScanCode::altL,
    ScanCode::altM, ScanCode::altN, ScanCode::altO, ScanCode::altP, ScanCode::altQ, ScanCode::altR,
    ScanCode::altS, ScanCode::altT, ScanCode::altU, ScanCode::altV, ScanCode::altW, ScanCode::altX,
    ScanCode::altY, ScanCode::altZ,
};

constexpr char32_t kEscape = 0x1b;
constexpr char kCtrlZ = 26;

bool isLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

std::optional<Key> altKey(char32_t c) {
  if (isLetter(c)) return scanKey(kAltLetters[(c | 0x20) - U'a']);
  if (c == U'0') return scanKey(ScanCode::alt0);
  // Alt with 1-9 follows Alt+1 in order.
  if (c >= U'1' && c <= U'9') {
    return scanKey(static_cast<ScanCode>(scanValue(ScanCode::alt1) + (c - U'1')));
  }
  return std::nullopt;
}

}  // namespace

Key pcKey(TerminalKey key) {
  // Every enumerator has its case and there is no default: a key without one does not compile.
  switch (key) {
    case TerminalKey::up:
      return scanKey(ScanCode::up);
    case TerminalKey::down:
      return scanKey(ScanCode::down);
    case TerminalKey::left:
      return scanKey(ScanCode::left);
    case TerminalKey::right:
      return scanKey(ScanCode::right);
    case TerminalKey::home:
      return scanKey(ScanCode::home);
    case TerminalKey::end:
      return scanKey(ScanCode::end);
    case TerminalKey::pageUp:
      return scanKey(ScanCode::pageUp);
    case TerminalKey::pageDown:
      return scanKey(ScanCode::pageDown);
    case TerminalKey::insert:
      return scanKey(ScanCode::insert);
    case TerminalKey::del:
      return scanKey(ScanCode::del);
    case TerminalKey::backspace:
      return keys::backspace;
    case TerminalKey::enter:
      return keys::enter;
    case TerminalKey::backTab:
      return scanKey(ScanCode::backTab);
    case TerminalKey::suspend:
      return Key(1, kCtrlZ);
    case TerminalKey::f1:
      return keys::function(1);
    case TerminalKey::f2:
      return keys::function(2);
    case TerminalKey::f3:
      return keys::function(3);
    case TerminalKey::f4:
      return keys::function(4);
    case TerminalKey::f5:
      return keys::function(5);
    case TerminalKey::f6:
      return keys::function(6);
    case TerminalKey::f7:
      return keys::function(7);
    case TerminalKey::f8:
      return keys::function(8);
    case TerminalKey::f9:
      return keys::function(9);
    case TerminalKey::f10:
      return keys::function(10);
    case TerminalKey::f11:
      return keys::function(11);
    case TerminalKey::f12:
      return keys::function(12);
    case TerminalKey::ctrlLeft:
      return scanKey(ScanCode::ctrlLeft);
    case TerminalKey::ctrlRight:
      return scanKey(ScanCode::ctrlRight);
    case TerminalKey::ctrlEnd:
      return scanKey(ScanCode::ctrlEnd);
    case TerminalKey::ctrlHome:
      return scanKey(ScanCode::ctrlHome);
    case TerminalKey::ctrlPageUp:
      return scanKey(ScanCode::ctrlPageUp);
    case TerminalKey::ctrlPageDown:
      return scanKey(ScanCode::ctrlPageDown);
  }
  throw std::invalid_argument("not a terminal key");
}

std::span<const KeyCapability> keyCapabilities() { return kCapabilities; }

std::span<const KeySequence> knownSequences() { return kSequences; }

void KeyTable::add(std::string_view sequence, std::optional<TerminalKey> key) {
  std::uint32_t node = 0;
  std::size_t taken = 0;
  for (; taken < sequence.size(); ++taken) {
    if (nodes_[node].ends) return;  // one added already is the start of this one
    const std::uint32_t next = after(node, sequence[taken]);
    if (next == 0) break;
    node = next;
  }
  if (sequence.empty()) return;
  if (taken == sequence.size()) {
    // The same sequence gets a key where it had none; the start of a longer one is left out.
    if (nodes_[node].ends && !nodes_[node].key) nodes_[node].key = key;
    return;
  }
  for (; taken < sequence.size(); ++taken) {
    const auto added = static_cast<std::uint32_t>(nodes_.size());
    nodes_.emplace_back();
    nodes_[node].labels += sequence[taken];
    nodes_[node].next.push_back(added);
    node = added;
  }
  nodes_[node].ends = true;
  nodes_[node].key = key;
}

// No sequence is the start of another, so the first end met is the only match.
KeyTable::Match KeyTable::match(std::string_view bytes) const {
  std::uint32_t node = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    node = after(node, bytes[i]);
    if (node == 0) return {};
    if (nodes_[node].ends) return {i + 1, nodes_[node].key, false};
  }
  return {0, std::nullopt, node != 0};
}

// A plain scan, small enough to be inlined: the labels are few, and the common keys' bytes come
// first (the entry's own keys are added first).
std::uint32_t KeyTable::after(std::uint32_t node, char byte) const {
  const Node& from = nodes_[node];
  for (std::size_t i = 0; i < from.labels.size(); ++i) {
    if (from.labels[i] == byte) return from.next[i];
  }
  return 0;
}

std::optional<Key> characterKey(char32_t character, bool capitalsRule) {
  if (character == 0) return scanKey(ScanCode::ctrlAt);
  if (character == 127) return Key(1, '\b');
  if (character < 127) {
    if (capitalsRule && isLetter(character)) character ^= 0x20;
    return Key(1, static_cast<char>(character));
  }
  const std::optional<std::uint8_t> code = typedCode(character);
  if (!code) return std::nullopt;
  return Key(1, static_cast<char>(*code));
}

std::optional<std::size_t> EscapeScanner::take(char32_t c) {
  ++taken_;
  switch (state_) {
    case State::start:
      if (c == kEscape) return 0;
      if (c == U'O') {
        state_ = State::ss3;
      } else if (c == U'[') {
        state_ = State::bracket;
      } else {
        return 1;  // Alt with a key
      }
      break;
    case State::ss3:
    case State::linuxKey:
      return taken_;
    case State::bracket:
      if (c == U'[') {  // the Linux console's F1-F5: ESC [ [ letter
        state_ = State::linuxKey;
        break;
      }
      state_ = State::parameters;
      [[fallthrough]];
    case State::parameters:
      // A control sequence: ESC [ parameters intermediates final, the final in 0x40-0x7E.
      if (c >= 0x40 && c <= 0x7E) return taken_;
      if (c < 0x20 || c > 0x3F) return taken_ - 1;  // not part of a sequence: it ends before
      break;
  }
  // Longer than any key's sequence: ended here, and dropped as unknown.
  if (taken_ + 1 >= kMaxEscapeSequence) return taken_;
  return std::nullopt;
}

void CharacterDecoder::take(unsigned char byte, std::u32string& out) {
  bytes_ += static_cast<char>(byte);
  decode(out);
}

void CharacterDecoder::dropUnfinished(std::u32string& out) {
  while (!bytes_.empty()) {
    bytes_.erase(0, 1);
    decode(out);
  }
}

void CharacterDecoder::decode(std::u32string& out) {
  while (!bytes_.empty()) {
    std::mbstate_t state{};
    wchar_t character = 0;
    const std::size_t used = std::mbrtowc(&character, bytes_.data(), bytes_.size(), &state);
    if (used == static_cast<std::size_t>(-2)) {
      if (bytes_.size() < MB_LEN_MAX) return;  // the rest of the character is still to come
      bytes_.erase(0, 1);
    } else if (used == static_cast<std::size_t>(-1)) {
      bytes_.erase(0, 1);
    } else {
      out += static_cast<char32_t>(character);
      bytes_.erase(0, used == 0 ? 1 : used);  // 0: the NUL character
    }
  }
}

namespace {

// After an Esc: the characters that belong to it, the first one that does not given back.
std::optional<Key> afterEscape(InputSource& source) {
  EscapeScanner scanner;
  std::u32string after;
  while (const std::optional<TerminalInput> more = source.waiting()) {
    if (more->isCode) {
      // Alt with a named key gives the key alone; a key after a part of a sequence is its own.
      source.giveBack(*more);
      if (after.empty()) return std::nullopt;
      break;
    }
    const std::optional<std::size_t> used = scanner.take(more->character);
    if (used && *used == after.size()) {
      source.giveBack(*more);
      break;
    }
    after += more->character;
    if (used) break;
  }
  return escapeKey(after);
}

}  // namespace

std::optional<Key> decodeKey(const TerminalInput& input, InputSource& source, bool capitalsRule) {
  if (input.isCode) return input.key ? std::optional(pcKey(*input.key)) : std::nullopt;
  if (input.character == kEscape) return afterEscape(source);
  return characterKey(input.character, capitalsRule);
}

int escapeDelayMs(const char* setting) {
  constexpr int kDefault = 50;
  constexpr int kLongest = 10000;
  if (setting == nullptr || *setting == '\0') return kDefault;
  int value = 0;
  for (const char* c = setting; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return kDefault;
    value = value * 10 + (*c - '0');
    if (value > kLongest) return kDefault;
  }
  return value;
}

std::optional<Key> escapeKey(std::u32string_view after) {
  if (after.empty()) return Key(1, '\x1b');
  if (after.size() == 1) return altKey(after[0]);
  std::string sequence = "\x1b";
  for (char32_t c : after) {
    if (c > 0x7E) return std::nullopt;
    sequence += static_cast<char>(c);
  }
  for (const KeySequence& known : kSequences) {
    if (known.sequence == sequence) return pcKey(known.key);
  }
  return std::nullopt;
}

}  // namespace console
