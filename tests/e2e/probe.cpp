// A small program on the terminal host alone, for the end-to-end tests of the host: it shows
// colours, blink and box glyphs, echoes the PC code of every key, and waits at a prompt.
//
// Row 12 shows "KEY n: CODES" for the n-th key (a character code, or 0 and the scan code).
// Keys: Q ends (status 0), Ins switches the block cursor, C hides or shows the cursor, B rings
// the bell, P waits 1.5 s or until a key ("PAUSE ENDED" or "PAUSE KEY" on row 14), L writes
// "LAST ROW" on row 25 or blanks it again. With
// PROBE_CAPS=1 in the environment the capitals rule is on.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.hpp"
#include "console/host/terminal_host.hpp"

namespace {

using console::Cells;
using console::Key;

constexpr int kPauseMs = 1500;

void put(Cells& cells, int row, int column, const std::string& codes, std::uint8_t attr) {
  for (std::size_t i = 0; i < codes.size(); ++i) {
    console::Cell& cell = cells[console::cellIndex(row, column) + i];
    cell.code = static_cast<std::uint8_t>(codes[i]);
    cell.attr = attr;
  }
}

void drawFixed(Cells& cells) {
  put(cells, 1, 1, "E2E PROBE", 0x1F);
  for (int colour = 0; colour < 16; ++colour) {
    put(cells, 3, 1 + colour, std::string(1, "0123456789ABCDEF"[colour]),
        static_cast<std::uint8_t>(colour));
  }
  for (int background = 0; background < 8; ++background) {
    put(cells, 4, 1 + background, std::string(1, static_cast<char>('0' + background)),
        static_cast<std::uint8_t>(background << 4 | 0x0F));
  }
  put(cells, 5, 1, "BLINK", 0x8E);
  put(cells, 6, 1, "\xC9\xCD\xBB\xBA\xC8\xBC\xF0\xAF", 0x07);
  put(cells, 10, 1, "KEY:", 0x07);
}

std::string codesOf(const Key& key) {
  std::string text;
  for (const char c : key) {
    text += (text.empty() ? "" : " ") + std::to_string(static_cast<unsigned char>(c));
  }
  return text;
}

int run(console::TerminalHost& host) {
  Cells cells{};
  drawFixed(cells);
  bool insert = false;
  bool cursorShown = true;
  bool lastRow = false;
  int count = 0;
  while (true) {
    host.present({cells, console::kRowsInPlace, 10, 6, cursorShown, insert});
    const Key key =
        std::get<Key>(*host.nextKey(std::nullopt));  // the terminal has no modifier alone
    ++count;
    put(cells, 12, 1, std::string(40, ' '), 0x07);
    put(cells, 12, 1, "KEY " + std::to_string(count) + ": " + codesOf(key), 0x07);
    if (key == "Q") return 0;
    if (key == console::keys::insert) insert = !insert;
    if (key == "C") cursorShown = !cursorShown;
    if (key == "B") host.bell();
    if (key == "L") {
      lastRow = !lastRow;
      put(cells, 25, 1, lastRow ? "LAST ROW" : "        ", 0x07);
    }
    if (key == "P") {
      put(cells, 14, 1, std::string(20, ' '), 0x07);
      host.present({cells, console::kRowsInPlace, 10, 6, cursorShown, insert});
      const bool pressed = host.nextKey(host.nowMs() + kPauseMs).has_value();
      put(cells, 14, 1, pressed ? "PAUSE KEY" : "PAUSE ENDED", 0x07);
    }
  }
}

}  // namespace

int main() {
  std::string why;
  std::unique_ptr<console::TerminalHost> host = console::TerminalHost::open(why);
  if (!host) {
    std::fprintf(stderr, "probe: %s\n", why.c_str());
    return 2;
  }
  const char* caps = std::getenv("PROBE_CAPS");
  if (caps != nullptr && std::string(caps) == "1") host->forceCapsLock();
  try {
    return run(*host);
  } catch (const console::TerminalStop& stop) {
    return stop.status;
  }
}
