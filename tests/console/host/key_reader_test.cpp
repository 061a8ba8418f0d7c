// The key table's match and the key reader: the terminal's bytes, however they are cut into
// reads, as the PC keys a user typed.
#include "console/host/key_reader.hpp"

#include <gtest/gtest.h>
#include <locale.h>

#include <string>
#include <vector>

#include "console/console.hpp"
#include "tests/support/scripted_reads.hpp"

namespace console {
namespace {

constexpr int kDelayMs = 50;

KeyTable smallTable() {
  KeyTable table;
  table.add("\x1bOB", TerminalKey::down);
  table.add("\x1b[A", TerminalKey::up);
  table.add("\x1b[1~", TerminalKey::home);
  table.add("\x7f", TerminalKey::backspace);
  table.add("\x1b[1;3H", std::nullopt);  // a key of the entry that is none of ours
  return table;
}

TEST(KeyTableTest, MatchesTheOneSequenceTheBytesStartWith) {
  const struct {
    std::string_view bytes;
    std::size_t length;
    std::optional<TerminalKey> key;
    bool mayGrow;
  } cases[] = {
      {"\x1bOB", 3, TerminalKey::down, false},
      {"\x1bOB\x1b[A", 3, TerminalKey::down, false},  // the next key's bytes are left
      {"\x7f", 1, TerminalKey::backspace, false},
      {"\x1b[1;3H", 6, std::nullopt, false},
      {"\x1b", 0, std::nullopt, true},
      {"\x1b[1", 0, std::nullopt, true},
      {"\x1b[1;", 0, std::nullopt, true},
      {"\x1b[1x", 0, std::nullopt, false},
      {"\x1bx", 0, std::nullopt, false},
      {"a\x1bOB", 0, std::nullopt, false},
      {"", 0, std::nullopt, false},
  };
  const KeyTable table = smallTable();
  for (const auto& c : cases) {
    const KeyTable::Match match = table.match(c.bytes);
    EXPECT_EQ(match.length, c.length) << testing::PrintToString(c.bytes);
    EXPECT_EQ(match.key, c.key) << testing::PrintToString(c.bytes);
    EXPECT_EQ(match.mayGrow, c.mayGrow) << testing::PrintToString(c.bytes);
  }
}

TEST(KeyTableTest, AFirstSequenceIsNeverCutShortNorOverruled) {
  KeyTable table;
  table.add("\x1b[Z", std::nullopt);
  table.add("\x1b[Z", TerminalKey::backTab);  // gives the key the entry's sequence lacked
  table.add("\x1b[Z", TerminalKey::f1);       // a key once set stays
  table.add("\x1b[Z5", TerminalKey::f2);      // would continue one added
  table.add("\x1b[", TerminalKey::f3);        // would cut one added short
  table.add("", TerminalKey::f4);
  EXPECT_EQ(table.match("\x1b[Z5").length, 3u);
  EXPECT_EQ(table.match("\x1b[Z").key, TerminalKey::backTab);
  EXPECT_TRUE(table.match("\x1b[").mayGrow);
  EXPECT_EQ(table.match("5").length, 0u);
}

std::vector<Key> keysOf(std::vector<std::string> reads) {
  KeyReader reader(smallTable(), kDelayMs);
  ScriptedReads source(std::move(reads));
  return keysOf(reader, source, false);
}

// Runs body in a locale's character type.
template <class Body>
void inLocale(const char* name, Body body) {
  const locale_t wanted = newlocale(LC_CTYPE_MASK, name, locale_t{});
  ASSERT_NE(wanted, locale_t{}) << "no locale " << name;
  const locale_t previous = uselocale(wanted);
  body();
  uselocale(previous);
  freelocale(wanted);
}

TEST(KeyReaderTest, KeysCutIntoReadsAnywhereGiveTheSameKeys) {
  const struct {
    std::vector<std::string> reads;
    std::vector<Key> keys;
  } cases[] = {
      {{"\x1bOB"}, {keys::down}},
      {{"\x1b", "O", "B"}, {keys::down}},
      {{"\x1bOB\x1bO", "B\x1b[", "A"}, {keys::down, keys::down, keys::up}},
      {{"\x1b[1", "~x"}, {keys::home, "x"}},
      {{"\x1b", "a"}, {scanKey(ScanCode::altA)}},
      {{"\x1b", "\x1b"}, {"\x1b", "\x1b"}},
      {{"\x1b[A\x1b"}, {keys::up, "\x1b"}},
      {{"\x1b", "\x1b[A"}, {keys::up}},  // Alt with a named key gives the key alone
      {{"\x1b[1;3H", "b"}, {"b"}},       // the entry's key that is none of ours is dropped whole
      {{"\x7f"}, {"\b"}},
      {{"\x1b[1x", "y"}, {"y"}},  // no key's sequence: the Esc takes it whole, as unknown
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keysOf(c.reads), c.keys) << testing::PrintToString(c.reads);
  }
}

TEST(KeyReaderTest, ThePartOfASequenceWaitsTheEscapeDelayThenCountsAsCharacters) {
  KeyReader reader(smallTable(), kDelayMs);
  // An Esc alone, then a start of Home whose rest does not come: its Esc reads the rest as an
  // unknown sequence, which is dropped. A key is pressed after each pause.
  ScriptedReads source({"\x1b", "", "", "1", "\x1b[1", "", "", "2"});
  EXPECT_EQ(keysOf(reader, source, false), (std::vector<Key>{"\x1b", "1", "2"}));
  // Each Esc waited once for the rest of a sequence, and then looked once more without a wait.
  EXPECT_EQ(source.waits(), (std::vector<int>{kDelayMs, 0, kDelayMs, 0}));
}

TEST(KeyReaderTest, CharactersSurviveAnyCutAndAStrayByteTakesNoKeyWithIt) {
  inLocale("C.UTF-8", [] {
    const struct {
      std::vector<std::string> reads;
      std::vector<Key> keys;
    } cases[] = {
        {{"\xC3", "\xA9"}, {"\x82"}},  // é cut between two reads
        {{"\xC3\xA9\xC3", "\xA9"}, {"\x82", "\x82"}},
        {{"\xC3", "", "b"}, {"b"}},      // its rest never came
        {{"\xC3\x1bOB"}, {keys::down}},  // cut short by a key's sequence
        {{"\xE2\x95\x1bOBx"}, {keys::down, "x"}},
        {{"\xA9\x1b[A"}, {keys::up}},
        {{"\x1b", "\xF5", "\xFC", "a"}, {scanKey(ScanCode::altA)}},  // strays after an Esc
    };
    for (const auto& c : cases) {
      EXPECT_EQ(keysOf(c.reads), c.keys) << testing::PrintToString(c.reads);
    }
  });
}

TEST(KeyReaderTest, APasteReadAtOnceGivesEveryKeyInOrder) {
  std::string paste;
  std::vector<Key> typed;
  for (int i = 0; i < 10000; ++i) {  // more than the reader keeps of the bytes it took
    const char c = static_cast<char>('a' + i % 26);
    paste += c;
    typed.emplace_back(1, c);
    if (i % 100 == 0) {
      paste += "\x1bOB";
      typed.push_back(keys::down);
    }
  }
  EXPECT_EQ(keysOf({paste.substr(0, 5000), paste.substr(5000)}), typed);
}

}  // namespace
}  // namespace console
