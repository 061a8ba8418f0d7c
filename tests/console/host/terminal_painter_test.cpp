// The painter's frames played on a model terminal: every frame of random screen scripts shows
// exactly, on a 16-colour terminal without background erase and an 8-colour one with it, at 25
// lines and at 24; a window that scrolls is sent as a scroll, its new lines in the least bytes.
#include "console/host/terminal_painter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.hpp"
#include "tests/support/painter_check.hpp"

namespace console {
namespace {

struct Terminal {
  const char* type;
  ColourDepth depth;
};

constexpr Terminal kTerminals[] = {{"tmux-256color", ColourDepth::sixteen},
                                   {"xterm", ColourDepth::eight}};

class RandomScreensTest : public ::testing::TestWithParam<Terminal> {};

TEST_P(RandomScreensTest, ShowExactly) {
  const Terminal& terminal = GetParam();
  bool known = false;
  const TerminalCapabilities caps = TerminalCapabilities::ofType(terminal.type, known);
  if (!known) GTEST_SKIP() << "no terminfo entry for " << terminal.type;
  for (int height : {25, 24}) {
    std::mt19937 random(7);
    for (int script = 0; script < 40; ++script) {
      std::vector<std::uint8_t> bytes(3000);
      for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
      EXPECT_EQ(checkPainter(caps, terminal.depth, bytes.data(), bytes.size(), height), "")
          << terminal.type << " at " << height << " lines, script " << script;
    }
  }
}

// Named by the terminal type, its letters and digits only.
std::string terminalName(const ::testing::TestParamInfo<Terminal>& info) {
  std::string name;
  for (const char* c = info.param.type; *c != 0; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(TerminalPainterTest, RandomScreensTest, ::testing::ValuesIn(kTerminals),
                         terminalName);

// The frames of the random screen scripts above, byte for byte as the painter has sent them: a
// digest of them per terminal type and height. A change of the bytes (writes cut elsewhere,
// another scroll region) shows here even where the screen shown stays right.
TEST(TerminalPainterTest, FramesOfRandomScreensKeepTheirBytes) {
  struct Case {
    const char* type;
    ColourDepth depth;
    int height;
    std::uint64_t digest;  // FNV-1a of every frame, each ended by a zero byte
  };
  const Case cases[] = {
      {"tmux-256color", ColourDepth::sixteen, 25, 0xd3c3c79975d838c0},
      {"tmux-256color", ColourDepth::sixteen, 24, 0x8d6d4bf6df0e5123},
      {"xterm", ColourDepth::eight, 25, 0x16ea323b947fe176},
      {"xterm", ColourDepth::eight, 24, 0x15010ad58a2aa1e5},
  };
  for (const Case& c : cases) {
    bool known = false;
    const TerminalCapabilities caps = TerminalCapabilities::ofType(c.type, known);
    if (!known) continue;
    std::mt19937 random(7);
    std::uint64_t digest = 14695981039346656037ULL;
    for (int script = 0; script < 40; ++script) {
      std::vector<std::uint8_t> bytes(3000);
      for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
      for (char byte : paintedFrames(caps, c.depth, bytes.data(), bytes.size(), c.height)) {
        digest ^= static_cast<std::uint8_t>(byte);
        digest *= 1099511628211ULL;
      }
    }
    EXPECT_EQ(digest, c.digest) << c.type << " at " << c.height << " lines";
  }
}

class FrameSizes : public PainterOutput {
 public:
  void send(std::string_view bytes) override { sizes.push_back(bytes.size()); }
  void cursorShapeSet() override {}
  std::vector<std::size_t> sizes;
};

// Rows 10 to 24 full of different rows, then one more: the frame moves the rows with the
// terminal's scroll and writes the one new row, far less than the 14 rows that moved.
TEST(TerminalPainterTest, AScrolledWindowIsSentAsAScroll) {
  bool known = false;
  const TerminalCapabilities caps = TerminalCapabilities::ofType("tmux-256color", known);
  if (!known) GTEST_SKIP() << "no terminfo entry for tmux-256color";
  FrameSizes frames;
  TerminalPainter painter(caps, terminalGlyphs(true), ColourDepth::sixteen, frames);
  Screen screen;
  screen.setViewWindow(10, 24);
  const auto present = [&] {
    painter.paint({screen.storage(),
                   screen.places(),
                   screen.cursorRow(),
                   screen.cursorColumn(),
                   false,
                   false,
                   {screen.windowTop(), screen.windowBottom(), screen.scrollCount()}},
                  {kRows, kColumns});
  };
  const auto printRow = [&](int n) {
    for (int column = 0; column < 79; ++column)
      screen.put(static_cast<std::uint8_t>('A' + (n + column) % 26));
    screen.lineEnd();
  };
  for (int n = 0; n < 20; ++n) printRow(n);
  present();
  printRow(20);
  present();
  ASSERT_EQ(frames.sizes.size(), 2U);
  EXPECT_LT(frames.sizes[1], 2U * kColumns);
}

class Frames : public PainterOutput {
 public:
  void send(std::string_view bytes) override { text.append(bytes); }
  void cursorShapeSet() override {}
  std::string text;
};

// The body of a viewed schedule (rows 10 to 24, bright white on blue), full, then one row a frame
// and four (a year block): each new line costs a return, a line feed and its 80 cells, with no
// cursor move and no pen change; a present with nothing changed sends nothing.
TEST(TerminalPainterTest, NewLinesOfAScrolledWindowTakeTheLeastBytes) {
  bool known = false;
  const TerminalCapabilities caps = TerminalCapabilities::ofType("tmux-256color", known);
  if (!known) GTEST_SKIP() << "no terminfo entry for tmux-256color";
  for (int rowsAFrame : {1, 4}) {
    Frames frames;
    TerminalPainter painter(caps, terminalGlyphs(true), ColourDepth::sixteen, frames);
    Screen screen;
    screen.setColor(15, 1);
    screen.clearAll();
    screen.setViewWindow(10, 24);
    const auto present = [&] {
      const ScreenView view = screenView(screen, false, false);
      screen.markPresented();
      painter.paint(view, {kRows, kColumns});
    };
    std::string want;
    const auto printRow = [&](int n) {
      std::string text(79, ' ');
      for (std::size_t column = 0; column < text.size(); ++column)
        text[column] = static_cast<char>('A' + (static_cast<std::size_t>(n) + column) % 26);
      screen.write(text);
      screen.lineEnd();
      want += "\r\n" + text + " ";
    };
    for (int n = 0; n < 20; ++n) printRow(n);
    present();
    printRow(20);
    present();  // the first scroll also sets the scroll region
    want.clear();
    const std::size_t before = frames.text.size();
    for (int n = 21; n < 21 + rowsAFrame; ++n) printRow(n);
    present();
    EXPECT_EQ(frames.text.substr(before), want) << rowsAFrame << " rows a frame";
    present();
    EXPECT_EQ(frames.text.size(), before + want.size()) << "nothing changed";
  }
}

// A line of one letter with a few cells changed: changes with at most five unchanged cells
// between them go in one write over those cells, six or more are moved past; a change in the
// last column ends a write there.
TEST(TerminalPainterTest, NearbyChangesOfALineGoInOneWrite) {
  bool known = false;
  const TerminalCapabilities caps = TerminalCapabilities::ofType("tmux-256color", known);
  if (!known) GTEST_SKIP() << "no terminfo entry for tmux-256color";
  struct Run {
    int from;
    int to;
  };
  struct Case {
    std::vector<int> changed;  // columns from 0
    std::vector<Run> writes;
  };
  const Case cases[] = {
      {{3}, {{3, 4}}},
      {{3, 9}, {{3, 10}}},
      {{3, 10}, {{3, 4}, {10, 11}}},
      {{1, 79}, {{1, 2}, {79, 80}}},
      {{74, 79}, {{74, 80}}},
      {{70, 71, 72, 78}, {{70, 79}}},
      {{20, 30, 36, 43}, {{20, 21}, {30, 37}, {43, 44}}},
  };
  constexpr int kRow = 5;
  for (const Case& c : cases) {
    Frames frames;
    TerminalPainter painter(caps, terminalGlyphs(true), ColourDepth::sixteen, frames);
    Screen screen;
    screen.setColor(15, 1);
    screen.clearAll();
    screen.locate(kRow, 1);
    screen.write(std::string(kColumns, 'a'));
    const auto present = [&] {
      const ScreenView view = screenView(screen, false, false);
      screen.markPresented();
      painter.paint(view, {kRows, kColumns});
    };
    present();
    for (int column : c.changed) {
      screen.locate(kRow, column + 1);
      screen.put('b');
    }
    const std::size_t before = frames.text.size();
    present();
    std::string want;
    for (const Run& run : c.writes) {
      want += caps.moveTo(kRow - 1, run.from);
      for (int column = run.from; column < run.to; ++column) {
        const bool changed =
            std::find(c.changed.begin(), c.changed.end(), column) != c.changed.end();
        want += changed ? 'b' : 'a';
      }
    }
    EXPECT_EQ(frames.text.substr(before), want) << "first change at " << c.changed.front();
  }
}

// The insert cursor at a prompt, the terminal made too small (the notice hides the cursor), then
// large again: on every terminal type the tests use, the cursor is shown again (DEC mode 25, which
// every one of these types uses to show and hide it).
TEST(TerminalPainterTest, TheInsertCursorIsShownAgainAfterTheNotice) {
  for (const char* type :
       {"tmux-256color", "screen-256color", "screen", "xterm", "xterm-256color", "linux"}) {
    bool known = false;
    const TerminalCapabilities caps = TerminalCapabilities::ofType(type, known);
    if (!known) continue;
    Frames frames;
    TerminalPainter painter(caps, terminalGlyphs(true), ColourDepth::sixteen, frames);
    Screen screen;
    const auto present = [&](bool insertMode, TerminalSize size) {
      painter.paint({screen.storage(), screen.places(), 10, 5, true, insertMode, {}}, size);
    };
    present(false, {kRows, kColumns});
    present(true, {kRows, kColumns});
    painter.repaint({20, 60});
    painter.repaint({kRows, kColumns});
    const std::size_t hidden = frames.text.rfind("\x1b[?25l");
    ASSERT_NE(hidden, std::string::npos) << type;
    EXPECT_NE(frames.text.find("\x1b[?25h", hidden), std::string::npos) << type;
  }
}

}  // namespace
}  // namespace console
