// The key reader on random bytes from the terminal, cut into random reads. The first byte picks
// the locale (C or C.UTF-8) and the capitals rule, the second how many cut lengths follow (at
// most 16, used in turn), the rest is the stream. Properties: the reads give the same keys as the
// whole stream read at once, when each read comes before any wait runs out; after any stream,
// a few waits that run out and then a key, that key is the last one read; every key is one
// character code or code 0 and a scan code.
#include <locale.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/host/key_reader.hpp"
#include "fuzz/fuzz_keys.hpp"
#include "tests/support/scripted_reads.hpp"

namespace {

constexpr std::size_t kMostCuts = 16;
// Enough waits that run out for the deepest wait in the reader: the rest of a sequence, then
// the look after an Esc, then the rest of a character.
constexpr int kPauses = 3;
constexpr char kLastKey = '#';

// The table as the terminal host builds it: an entry's keys (with one that is none of ours and
// one key of a single byte), then the sequences terminals send.
console::KeyTable table() {
  console::KeyTable keys;
  keys.add("\x1bOA", console::TerminalKey::up);
  keys.add("\x7f", console::TerminalKey::backspace);
  keys.add("\x1b\t", console::TerminalKey::backTab);
  keys.add("\x1b[1;3H", std::nullopt);
  for (const console::KeySequence& known : console::knownSequences()) {
    keys.add(known.sequence, known.key);
  }
  return keys;
}

std::vector<console::Key> keysOf(std::vector<std::string> reads, bool capitals) {
  static const console::KeyTable keys = table();
  console::KeyReader reader(keys, 50);
  console::ScriptedReads source(std::move(reads));
  const std::vector<console::Key> out = console::keysOf(reader, source, capitals);
  for (const console::Key& key : out) {
    fuzz::check(key.size() == 1 || (key.size() == 2 && key[0] == '\0'));
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const bool utf8 = (data[0] & 1) != 0;
  const bool capitals = (data[0] & 2) != 0;
  const std::size_t cuts = std::min<std::size_t>(data[1] % (kMostCuts + 1), size - 2);
  const std::uint8_t* lengths = data + 2;
  const std::string stream(reinterpret_cast<const char*>(data + 2 + cuts), size - 2 - cuts);

  std::vector<std::string> reads;
  for (std::size_t at = 0, turn = 0; at < stream.size(); ++turn) {
    const std::size_t length = cuts == 0 ? stream.size() : 1 + lengths[turn % cuts] % 16;
    reads.push_back(stream.substr(at, length));
    at += length;
  }

  const locale_t previous = uselocale(fuzz::ctypeLocale(utf8));
  const std::vector<console::Key> whole = keysOf({stream}, capitals);
  fuzz::check(keysOf(reads, capitals) == whole);

  reads.insert(reads.end(), kPauses, std::string());
  reads.emplace_back(1, kLastKey);
  const std::vector<console::Key> then = keysOf(reads, false);
  fuzz::check(!then.empty() && then.back() == console::Key(1, kLastKey));
  uselocale(previous);
  return 0;
}
