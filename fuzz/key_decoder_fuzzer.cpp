// The terminal key decoder on random bytes, as the terminal host reads them: the first byte
// picks the locale (C or C.UTF-8) and the capitals rule, a byte 0xFF makes the next one a code
// curses gave for a key it knew, the rest are bytes from the terminal. Properties: every ASCII
// byte comes out as the same character (a stray byte never takes another with it); every key is
// one character code or code 0 and a scan code; each key reads ahead at most one escape
// sequence's length, so decoding is linear.
#include <locale.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/host/key_decoder.hpp"
#include "fuzz/fuzz_keys.hpp"

namespace {

constexpr std::uint8_t kCodePrefix = 0xFF;

class BufferSource : public console::InputSource {
 public:
  explicit BufferSource(const std::vector<console::TerminalInput>& inputs) : inputs_(inputs) {}

  std::optional<console::TerminalInput> waiting() override {
    ++reads_;
    if (next_ == inputs_.size()) return std::nullopt;
    return inputs_[next_++];
  }
  void giveBack(const console::TerminalInput&) override { --next_; }

  std::optional<console::TerminalInput> first() { return waiting(); }
  std::size_t reads() const { return reads_; }
  std::size_t next() const { return next_; }

 private:
  const std::vector<console::TerminalInput>& inputs_;
  std::size_t next_ = 0;
  std::size_t reads_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool utf8 = (data[0] & 1) != 0;
  const bool capitals = (data[0] & 2) != 0;
  const locale_t previous = uselocale(fuzz::ctypeLocale(utf8));

  console::CharacterDecoder decoder;
  std::vector<console::TerminalInput> inputs;
  std::u32string characters;
  std::u32string ascii;
  std::u32string asciiOut;
  auto flushCharacters = [&] {
    for (char32_t c : characters) {
      inputs.push_back({false, c, std::nullopt});
      if (c < 0x80) asciiOut += c;
    }
    characters.clear();
  };
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == kCodePrefix && i + 1 < size) {
      decoder.dropUnfinished(characters);
      flushCharacters();
      const int code = data[++i];
      const std::optional<console::TerminalKey> key =
          code < console::kTerminalKeyCount ? std::optional(static_cast<console::TerminalKey>(code))
                                            : std::nullopt;
      inputs.push_back({true, 0, key});
      continue;
    }
    if (data[i] < 0x80) ascii += data[i];
    decoder.take(data[i], characters);
    flushCharacters();
  }
  decoder.dropUnfinished(characters);
  flushCharacters();
  uselocale(previous);
  fuzz::check(ascii == asciiOut);

  BufferSource source(inputs);
  std::size_t keys = 0;
  while (const std::optional<console::TerminalInput> input = source.first()) {
    const std::size_t before = source.next();
    const std::optional<console::Key> key = console::decodeKey(*input, source, capitals);
    fuzz::check(source.next() - before < console::kMaxEscapeSequence);
    if (!key) continue;
    ++keys;
    fuzz::check(key->size() == 1 || (key->size() == 2 && (*key)[0] == '\0'));
  }
  fuzz::check(keys <= inputs.size());
  // Each input is read once, plus once more at most for each that was given back.
  fuzz::check(source.reads() <= 2 * inputs.size() + 1);
  return 0;
}
