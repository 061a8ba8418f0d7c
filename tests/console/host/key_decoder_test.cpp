// The key decoder: terminal keys, escape sequences and typed characters as PC keys.
#include "console/host/key_decoder.hpp"

#include <gtest/gtest.h>
#include <locale.h>

#include "console/console.hpp"

namespace console {
namespace {

Key scan(int code) { return Key{'\0', static_cast<char>(code)}; }

TEST(KeyDecoderTest, NamedKeysGiveTheirPcCodes) {
  const struct {
    TerminalKey key;
    Key pc;
  } cases[] = {
      {TerminalKey::up, keys::up},         {TerminalKey::down, keys::down},
      {TerminalKey::left, keys::left},     {TerminalKey::right, keys::right},
      {TerminalKey::home, keys::home},     {TerminalKey::end, keys::end},
      {TerminalKey::pageUp, keys::pageUp}, {TerminalKey::pageDown, keys::pageDown},
      {TerminalKey::insert, keys::insert}, {TerminalKey::del, keys::del},
      {TerminalKey::backspace, "\b"},      {TerminalKey::enter, "\r"},
      {TerminalKey::f1, scan(59)},         {TerminalKey::f10, scan(68)},
      {TerminalKey::f11, scan(133)},       {TerminalKey::f12, scan(134)},
      {TerminalKey::ctrlLeft, scan(115)},  {TerminalKey::ctrlRight, scan(116)},
      {TerminalKey::ctrlEnd, scan(117)},   {TerminalKey::backTab, scan(15)},
      {TerminalKey::suspend, "\x1a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pcKey(c.key), c.pc) << "terminal key " << static_cast<int>(c.key);
  }
}

// How many of the characters that followed an Esc at once belong to it; nothing while more are
// needed to know.
std::optional<std::size_t> escapeLength(std::u32string_view after) {
  EscapeScanner scanner;
  for (char32_t c : after) {
    if (const std::optional<std::size_t> length = scanner.take(c)) return length;
  }
  return std::nullopt;
}

// What the characters after an Esc decode to when they arrive together.
std::optional<Key> decodeSequence(std::u32string_view after) {
  const std::optional<std::size_t> length = escapeLength(after);
  if (!length || *length != after.size()) {
    ADD_FAILURE() << "not one whole sequence";
    return std::nullopt;
  }
  return escapeKey(after);
}

TEST(KeyDecoderTest, SequencesOfTheCommonTerminalsGiveTheirPcKeys) {
  const struct {
    std::u32string_view after;
    Key pc;
  } cases[] = {
      {U"[A", keys::up},           {U"OA", keys::up},        {U"[B", keys::down},
      {U"OD", keys::left},         {U"[C", keys::right},     {U"[H", keys::home},
      {U"OH", keys::home},         {U"[1~", keys::home},     {U"[7~", keys::home},
      {U"[F", keys::end},          {U"[4~", keys::end},      {U"[8~", keys::end},
      {U"[2~", keys::insert},      {U"[3~", keys::del},      {U"[5~", keys::pageUp},
      {U"[6~", keys::pageDown},    {U"OP", scan(59)},        {U"[11~", scan(59)},
      {U"[[A", scan(59)},          {U"[[E", scan(63)},       {U"[15~", scan(63)},
      {U"[21~", scan(68)},         {U"[23~", scan(133)},     {U"[24~", scan(134)},
      {U"[1;5D", keys::ctrlLeft},  {U"[5D", keys::ctrlLeft}, {U"Od", keys::ctrlLeft},
      {U"[1;5C", keys::ctrlRight}, {U"Oc", keys::ctrlRight}, {U"[1;5F", keys::ctrlEnd},
      {U"[4;5~", keys::ctrlEnd},   {U"[8^", keys::ctrlEnd},
  };
  for (const auto& c : cases) {
    const std::string shown(c.after.begin(), c.after.end());
    EXPECT_EQ(decodeSequence(c.after), c.pc) << "ESC " << shown;
  }
}

TEST(KeyDecoderTest, AltWithALetterOrDigitGivesThePcAltScanCode) {
  const struct {
    char32_t key;
    int scan;
  } cases[] = {
      {U'q', 16}, {U'p', 25}, {U'a', 30},  {U'l', 38},  {U'z', 44},  {U'm', 50},
      {U'Q', 16}, {U'M', 50}, {U'1', 120}, {U'9', 128}, {U'0', 129},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeSequence(std::u32string(1, c.key)), scan(c.scan))
        << "Alt+" << static_cast<char>(c.key);
  }
}

TEST(KeyDecoderTest, EscWithNothingAfterItIsALoneEsc) {
  EXPECT_FALSE(escapeLength(U""));
  EXPECT_EQ(escapeKey(U""), keys::escape);
}

TEST(KeyDecoderTest, EscapeLengthTakesOnlyWhatBelongsToTheEsc) {
  const struct {
    std::u32string_view after;
    std::optional<std::size_t> length;
  } cases[] = {
      {U"\x1b[A", 0},        // Esc pressed twice: the first is a lone Esc
      {U"[1;5Dx", 5},        // a sequence, then a typed x
      {U"ab", 1},            // Alt+a, then b
      {U"Ox", 2},            // SS3 and its final character
      {U"[", std::nullopt},  // more must come to know
      {U"[1;5", std::nullopt},
      {U"O", std::nullopt},
      {U"[[", std::nullopt},
      {U"[1\r", 2},  // a control character ends a broken sequence
  };
  for (const auto& c : cases) {
    const std::string shown(c.after.begin(), c.after.end());
    EXPECT_EQ(escapeLength(c.after), c.length) << "ESC " << shown;
  }
}

TEST(KeyDecoderTest, ASequenceLongerThanAnyKeyIsEndedAt32Bytes) {
  // A paste of Esc [ and digits: the sequence ends after 31 characters and is dropped; the
  // digits after it are keys of their own (and a key typed after them is not swallowed).
  const std::u32string paste = U"[" + std::u32string(100000, U'0') + U"x";
  const std::optional<std::size_t> length = escapeLength(paste);
  ASSERT_EQ(length, kMaxEscapeSequence - 1);
  EXPECT_FALSE(escapeKey(std::u32string_view(paste).substr(0, *length)));

  const std::u32string longest = U"[" + std::u32string(29, U'1') + U"~";  // 32 bytes with the Esc
  EXPECT_EQ(escapeLength(longest), longest.size());
  EXPECT_EQ(escapeLength(std::u32string_view(longest).substr(0, 30)), std::nullopt);
}

TEST(KeyDecoderTest, UnknownSequencesAndAltPunctuationGiveNoKey) {
  for (std::u32string_view after : {U"[99~", U"[1;2P", U"[", U",", U"[M"}) {
    const std::string shown(after.begin(), after.end());
    EXPECT_FALSE(escapeKey(after)) << "ESC " << shown;
  }
}

TEST(KeyDecoderTest, EveryKnownSequenceIsReadAsOneWholeSequence) {
  // The sequences are also decoded here when curses did not know them, so each must be read
  // as one unit after its Esc.
  for (const KeySequence& known : knownSequences()) {
    ASSERT_EQ(known.sequence.front(), '\x1b');
    const std::u32string after(known.sequence.begin() + 1, known.sequence.end());
    EXPECT_EQ(escapeLength(after), after.size()) << known.sequence.substr(1);
    EXPECT_EQ(escapeKey(after), pcKey(known.key)) << known.sequence.substr(1);
  }
}

TEST(KeyDecoderTest, TypedCharactersGiveTheirCodePage437Codes) {
  const struct {
    char32_t typed;
    std::optional<Key> pc;
  } cases[] = {
      {U'a', "a"},    {U'Z', "Z"},     {U'7', "7"},          {U' ', " "},
      {U'\r', "\r"},  {U'\t', "\t"},   {0x7F, "\b"},         {U'\b', "\b"},
      {0x03, "\x03"}, {0x00, scan(3)}, {U'é', "\x82"},       {U'═', "\xCD"},
      {U'≡', "\xF0"}, {U'»', "\xAF"},  {U'€', std::nullopt}, {0x85, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(characterKey(c.typed, false), c.pc)
        << "U+" << std::hex << static_cast<std::uint32_t>(c.typed);
  }
}

TEST(KeyDecoderTest, TheCapitalsRuleInvertsTheCaseOfLettersOnly) {
  const struct {
    char32_t typed;
    Key pc;
  } cases[] = {
      {U'a', "A"}, {U'z', "Z"},    {U'Q', "q"},    {U'1', "1"},
      {U';', ";"}, {U'é', "\x82"}, {0x03, "\x03"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(characterKey(c.typed, true), c.pc)
        << "U+" << std::hex << static_cast<std::uint32_t>(c.typed);
  }
}

// The characters a run of bytes gives in a locale.
std::u32string decodeBytes(const char* locale, std::string_view bytes) {
  const locale_t wanted = newlocale(LC_CTYPE_MASK, locale, locale_t{});
  if (wanted == locale_t{}) {
    ADD_FAILURE() << "no locale " << locale;
    return U"";
  }
  const locale_t previous = uselocale(wanted);
  CharacterDecoder decoder;
  std::u32string characters;
  for (char byte : bytes) decoder.take(static_cast<unsigned char>(byte), characters);
  decoder.dropUnfinished(characters);
  uselocale(previous);
  freelocale(wanted);
  return characters;
}

TEST(KeyDecoderTest, BytesThatAreNoCharacterAreDroppedAlone) {
  const struct {
    const char* locale;
    std::string_view bytes;
    std::u32string_view characters;
  } cases[] = {
      {"C",
       "a\xC3\xA9"
       "b",
       U"ab"},  // é in UTF-8 is two stray bytes in the C locale
      {"C", "\xFF\r", U"\r"},
      {"C.UTF-8",
       "a\xC3\xA9"
       "b",
       U"aéb"},
      {"C.UTF-8", "\xE2\x95\x90x", U"═x"},
      {"C.UTF-8",
       "\xC3"
       "b",
       U"b"},  // a lead byte without its continuation
      {"C.UTF-8",
       "\xA9"
       "b",
       U"b"},                          // a continuation without its lead
      {"C.UTF-8", "a\xE2\x95", U"a"},  // cut short: dropped when nothing more comes
      {"C.UTF-8",
       "\xF0\x9F\x98"
       "b",
       U"b"},
      {"C.UTF-8", std::string_view("\0a", 2), std::u32string_view(U"\0a", 2)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeBytes(c.locale, c.bytes), c.characters) << c.locale << " " << c.bytes;
  }
}

TEST(KeyDecoderTest, EscDelayIsAWholeNumberOfMsUpTo10000) {
  const struct {
    const char* setting;
    int ms;
  } cases[] = {
      {nullptr, 50},    {"", 50},      {"0", 0},     {"25", 25},
      {"10000", 10000}, {"10001", 50}, {"-5", 50},   {"abc", 50},
      {"1.5", 50},      {" 25", 50},   {"25ms", 50}, {"99999999999999999999", 50},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(escapeDelayMs(c.setting), c.ms) << (c.setting ? c.setting : "unset");
  }
}

}  // namespace
}  // namespace console
