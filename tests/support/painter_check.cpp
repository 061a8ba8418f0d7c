// The terminal model and the painter check.
#include "tests/support/painter_check.hpp"

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "console/host/small_terminal.hpp"
#include "console/host/terminal_painter.hpp"
#include "console/screen.hpp"

namespace console {

namespace {

// Plays a byte script as operations on a Screen, paints the resulting views with the real painter,
// and checks what those bytes would show. playScript is the loop behind both entry points: it
// changes the screen, takes a view, paints it and hands it to done. For checkPainter the painter's
// bytes go through ModelOutput into a TerminalModel, and compare sets the model's cells, cursor
// and visibility against the view. One model lives through the whole script, so each frame builds
// on what earlier ones left behind. paintedFrames runs the same loop but collects the bytes.
struct Pen {
  int foreground = -1;  // -1: the terminal's default
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const Pen&) const = default;
};

struct TerminalCell {
  char32_t character = U' ';
  Pen pen;
  bool operator==(const TerminalCell&) const = default;
};

// An xterm-like terminal: what the xterm and tmux-256color entries send, and nothing else (any
// other sequence is reported). A character written while a wrap is pending is reported too: the
// painter never lets the terminal wrap.
class TerminalModel {
 public:
  // The scroll region starts as the whole screen; top_ and bottom_ count from 0 and both belong to
  // the region.
  TerminalModel(int height, int width, bool backgroundErase)
      : height_(height),
        width_(width),
        backgroundErase_(backgroundErase),
        cells_(static_cast<std::size_t>(height * width)),
        bottom_(height - 1) {}

  // The decoder's state lives in members, so a sequence or a UTF-8 character split between two
  // calls is still read as one.
  void feed(std::string_view bytes) {
    for (char c : bytes) take(static_cast<unsigned char>(c));
  }

  const TerminalCell& cell(int line, int column) const {
    return cells_[static_cast<std::size_t>(line * width_ + column)];
  }
  int line() const { return line_; }
  // While a wrap is pending column_ equals width_, but the cursor still stands on the last column:
  // 80 characters from column 0 leave column_ at 80 and this at 79.
  int column() const { return std::min(column_, width_ - 1); }
  bool cursorVisible() const { return cursorVisible_; }
  const std::string& error() const { return error_; }

 private:
  enum class State { ground, escape, charset, csi };

  // Keeps the first error only, since later ones may just follow from it; the model goes on taking
  // bytes.
  void fail(const std::string& what) {
    if (error_.empty()) error_ = what;
  }

  void take(unsigned char byte) {
    switch (state_) {
      case State::ground:
        return ground(byte);
      case State::escape:
        return escape(byte);
      case State::charset:
        // The byte that names the character set is dropped; only the shift codes 0x0E and 0x0F
        // affect printing.
        state_ = State::ground;
        return;
      case State::csi:
        return csi(byte);
    }
  }

  void ground(unsigned char byte) {
    // A character under way comes before everything else, so its remaining bytes are not looked at
    // as controls.
    if (utf8Left_ > 0) {
      if ((byte & 0xC0) != 0x80) return fail("broken UTF-8");
      // Each following byte adds six bits: E2 94 80 goes from 0x2 to 0x94 to 0x2500.
      pending_ = pending_ << 6 | (byte & 0x3F);
      if (--utf8Left_ == 0) print(pending_);
      return;
    }
    if (byte >= 0xC0) {
      utf8Left_ = byte >= 0xF0 ? 3 : (byte >= 0xE0 ? 2 : 1);
      // The mask keeps the lead byte's data bits: 0x1F with one byte to follow, 0x0F with two,
      // 0x07 with three.
      pending_ = byte & (0x3F >> utf8Left_);
      return;
    }
    if (byte >= 0x80) return fail("a stray UTF-8 continuation byte");
    switch (byte) {
      case 0x1B:
        state_ = State::escape;
        return;
      case '\r':
        column_ = 0;
        return;
      case '\n':
        // A line feed leaves the column alone; the painter has to send a carriage return to get to
        // column 0.
        return lineFeed();
      case 0x0E:
        shifted_ = true;
        return;
      case 0x0F:
        shifted_ = false;
        return;
      default:
        break;
    }
    if (byte < 0x20 || byte == 0x7F) return fail("control byte " + std::to_string(byte));
    print(byte);
  }

  void print(char32_t character) {
    if (shifted_) return fail("a character in the line-drawing set");
    // After the report the wrap is still carried out, which keeps the index below inside the
    // cells.
    if (column_ >= width_) {
      fail("the terminal wrapped at line " + std::to_string(line_));
      column_ = 0;
      lineFeed();
    }
    cells_[static_cast<std::size_t>(line_ * width_ + column_)] = TerminalCell{character, pen_};
    ++column_;  // at the width: the wrap is pending
  }

  // Scrolls only on the region's last line; elsewhere the cursor moves down and stops at the
  // screen's last line. With the region 0 to 22 on 25 lines, a feed on 22 scrolls, on 23 moves to
  // 24, and on 24 does nothing.
  void lineFeed() {
    if (line_ == bottom_) {
      scrollUp();
    } else if (line_ < height_ - 1) {
      ++line_;
    }
  }

  // What erasing and scrolling leave in a cell: a blank in default colours, with the pen's
  // background only on a terminal that erases with it. Bold, blink and reverse are not taken over.
  TerminalCell erased() const {
    TerminalCell blank;
    if (backgroundErase_) blank.pen.background = pen_.background;
    return blank;
  }

  void scrollUp() {
    const auto at = [this](int line) {
      return cells_.begin() + static_cast<std::ptrdiff_t>(line * width_);
    };
    // The lines move towards the start, so a forward copy reads each one before it is overwritten.
    // Lines outside the region stay as they are.
    std::copy(at(top_ + 1), at(bottom_ + 1), at(top_));
    std::fill(at(bottom_), at(bottom_ + 1), erased());
  }

  void scrollDown() {
    const auto at = [this](int line) {
      return cells_.begin() + static_cast<std::ptrdiff_t>(line * width_);
    };
    // Here the lines move towards the end, so the copy has to run backwards; a forward one would
    // repeat the top line down the region.
    std::copy_backward(at(top_), at(bottom_), at(bottom_ + 1));
    std::fill(at(top_), at(top_ + 1), erased());
  }

  void escape(unsigned char byte) {
    state_ = State::ground;
    switch (byte) {
      case '[':
        state_ = State::csi;
        parameters_.clear();
        private_ = false;
        intermediate_ = 0;
        return;
      case '(':
      case ')':
        state_ = State::charset;
        return;
      case 'M':
        if (line_ == top_) {
          scrollDown();
        } else if (line_ > 0) {
          --line_;
        }
        // Moving up gives up a pending wrap, so the next character goes into the last column.
        if (column_ >= width_) column_ = width_ - 1;
        return;
      case '=':
      case '>':
        return;
      default:
        fail(std::string("ESC ") + static_cast<char>(byte));
    }
  }

  void csi(unsigned char byte) {
    if (byte >= '0' && byte <= '9') {
      // The list stays empty until a digit or a semicolon comes, so that a command can tell no
      // parameters from a zero.
      if (parameters_.empty()) parameters_.push_back(0);
      parameters_.back() = parameters_.back() * 10 + (byte - '0');
      return;
    }
    if (byte == ';') {
      // An empty first parameter still takes its place as 0: ";5" becomes 0 and 5.
      if (parameters_.empty()) parameters_.push_back(0);
      parameters_.push_back(0);
      return;
    }
    if (byte == '?') {
      private_ = true;
      return;
    }
    if (byte == ' ') {
      intermediate_ = byte;
      return;
    }
    // Any other byte ends the sequence and is taken as the command.
    state_ = State::ground;
    command(byte);
  }

  // A zero counts as left out, so "CSI H" and "CSI 0;0H" both go to the top left corner.
  int parameter(std::size_t i, int otherwise) const {
    return i < parameters_.size() && parameters_[i] != 0 ? parameters_[i] : otherwise;
  }

  void command(unsigned char final) {
    switch (final) {
      case 'H':
        // Positions are sent from 1 and kept from 0. The clamp holds them on the screen, and
        // setting the column also ends a pending wrap.
        line_ = std::clamp(parameter(0, 1) - 1, 0, height_ - 1);
        column_ = std::clamp(parameter(1, 1) - 1, 0, width_ - 1);
        return;
      case 'A':
        line_ = std::max(line_ - parameter(0, 1), line_ >= top_ ? top_ : 0);
        if (column_ >= width_) column_ = width_ - 1;
        return;
      case 'r':
        top_ = parameter(0, 1) - 1;
        // Without parameters the region is the whole screen again; a bottom past the last line is
        // cut to it.
        bottom_ = std::min(parameter(1, height_), height_) - 1;
        if (top_ >= bottom_) fail("a scroll region of one line or none");
        // Setting the region sends the cursor home, so the painter must place it again afterwards.
        line_ = column_ = 0;
        return;
      case 'J':
        // Parameter 2 erases from the first cell, otherwise from the cursor; the cursor stays
        // where it is either way.
        return erase(parameter(0, 0) == 2 ? 0 : line_ * width_ + column(), height_ * width_);
      case 'K':
        // Uses column() and not column_: with a wrap pending, column_ would already be the next
        // line's start and nothing would be erased.
        return erase(line_ * width_ + column(), (line_ + 1) * width_);
      case 'm':
        return rendition();
      case 'h':
      case 'l':
        if (private_ && parameter(0, 0) == 25) cursorVisible_ = final == 'h';
        // Covers modes 12 and 25 sent in one sequence, where 25 comes second and the test above
        // misses it.
        if (private_ && parameter(0, 0) == 12 && parameters_.size() > 1 && parameters_[1] == 25) {
          cursorVisible_ = final == 'h';
        }
        return;
      case 'q':
        // The cursor shape command has a space before the q and changes nothing the model keeps; a
        // q without the space is reported.
        if (intermediate_ != ' ') fail("CSI q");
        return;
      case 't':
        return;
      default:
        fail(std::string("CSI ") + static_cast<char>(final));
    }
  }

  void erase(int from, int to) { std::fill(cells_.begin() + from, cells_.begin() + to, erased()); }

  void rendition() {
    // "CSI m" without parameters means a reset, the same as 0.
    if (parameters_.empty()) parameters_.push_back(0);
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
      const int p = parameters_[i];
      if (p == 0) {
        pen_ = Pen{};
      } else if (p == 1) {
        pen_.bold = true;
      } else if (p == 5) {
        pen_.blink = true;
      } else if (p == 7) {
        pen_.reverse = true;
      } else if (p >= 30 && p <= 37) {
        pen_.foreground = p - 30;
      } else if (p == 39) {
        pen_.foreground = -1;
      } else if (p >= 40 && p <= 47) {
        pen_.background = p - 40;
      } else if (p == 49) {
        pen_.background = -1;
      } else if (p >= 90 && p <= 97) {
        // Bright colours are kept as 8 to 15, so 91 and "38;5;9" give equal pens.
        pen_.foreground = p - 90 + 8;
      } else if (p >= 100 && p <= 107) {
        pen_.background = p - 100 + 8;
      } else if ((p == 38 || p == 48) && i + 2 < parameters_.size() && parameters_[i + 1] == 5) {
        (p == 38 ? pen_.foreground : pen_.background) = parameters_[i + 2];
        // Steps over the 5 and the colour number, else the 5 would be read as blink.
        i += 2;
      } else {
        fail("SGR " + std::to_string(p));
      }
    }
  }

  int height_;
  int width_;
  bool backgroundErase_;
  std::vector<TerminalCell> cells_;
  int line_ = 0;
  // Ranges from 0 to width_ inclusive; width_ means that a wrap is pending.
  int column_ = 0;
  int top_ = 0;
  int bottom_;
  Pen pen_;
  bool shifted_ = false;
  bool cursorVisible_ = false;  // the session hides it before the first frame
  State state_ = State::ground;
  std::vector<int> parameters_;
  bool private_ = false;
  unsigned char intermediate_ = 0;
  int utf8Left_ = 0;
  char32_t pending_ = 0;
  std::string error_;
};

// Holds only a reference, so the model must outlive it. Cursor shapes are ignored, as the model
// has none.
class ModelOutput : public PainterOutput {
 public:
  explicit ModelOutput(TerminalModel& model) : model_(model) {}
  void send(std::string_view bytes) override { model_.feed(bytes); }
  void cursorShapeSet() override {}

 private:
  TerminalModel& model_;
};

// How a PC attribute looks on the terminal: the colours of the palette, eight of them with
// bright foregrounds in bold and light grey on black in the terminal's own colours.
Pen expectedPen(std::uint8_t attr, ColourDepth depth) {
  Pen pen;
  pen.blink = (attr & 0x80) != 0;
  const int background = ansiColour((attr >> 4) & 7);
  switch (depth) {
    case ColourDepth::sixteen:
      pen.foreground = ansiColour(attr & 15);
      pen.background = background;
      break;
    case ColourDepth::eight:
      pen.bold = (attr & 8) != 0;
      // Attributes 0x07 and 0x0F keep the default colours, the second in bold; 0x17 has a
      // background, so both its colours are named.
      if ((attr & 7) != 7 || background != 0) {
        pen.foreground = ansiColour(attr & 7);
        pen.background = background;
      }
      break;
    case ColourDepth::none:
      pen.bold = (attr & 8) != 0;
      // Without colours, a light grey background or black text on any other background shows as
      // reverse: 0x70 and 0x10 do, 0x1E is only bold.
      pen.reverse = background == 7 || (background != 0 && (attr & 15) == 0);
      break;
  }
  return pen;
}

std::string compare(const TerminalModel& model, const ScreenView& view, ColourDepth depth,
                    int height, int frame) {
  const std::string where = "frame " + std::to_string(frame) + ": ";
  // A sequence the model could not follow makes its cells meaningless, so its error is reported
  // before any cell is compared.
  if (!model.error().empty()) return where + model.error();
  const int first =
      *firstShownRow(height, kColumns, view.row(kRows), view.cursorRow, view.cursorVisible);
  for (int line = 0; line < std::min(height, kRows - first + 1); ++line) {
    for (int column = 0; column < kColumns; ++column) {
      const Cell& cell = view.cell(line + first, column + 1);
      const TerminalCell want{cp437ToUnicode(cell.code), expectedPen(cell.attr, depth)};
      if (model.cell(line, column) != want) {
        return where + "line " + std::to_string(line) + ", column " + std::to_string(column) +
               " differs";
      }
    }
  }
  // A hidden cursor may be anywhere: the painter moves it only to show it.
  const int cursorLine = std::clamp(view.cursorRow - first, 0, height - 1);
  if (view.cursorVisible &&
      (model.line() != cursorLine || model.column() != view.cursorColumn - 1)) {
    return where + "the cursor is at " + std::to_string(model.line()) + ", " +
           std::to_string(model.column());
  }
  if (model.cursorVisible() != view.cursorVisible) return where + "the cursor's visibility";
  return {};
}

// Reads the script's bytes; zeros once it is used up.
class Script {
 public:
  Script(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool more() const { return at_ < size_; }
  int next() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// One operation of the script on the screen.
void operate(Screen& screen, Script& script) {
  // The remainder makes every byte a valid operation, so any data can serve as a script.
  switch (script.next() % 7) {
    case 0:
      screen.put(static_cast<std::uint8_t>(script.next()));
      break;
    case 1:
      // Up to 99 letters, more than a row holds, so a run can cross the line's end.
      for (int i = script.next() % 100; i > 0; --i)
        screen.put(static_cast<std::uint8_t>('A' + i % 26));
      break;
    case 2:
      screen.lineEnd();
      break;
    case 3: {
      // Read in a statement of its own: C++ does not fix the order in which arguments are
      // evaluated, and the script must replay the same way everywhere.
      const int foreground = script.next() % 32;
      screen.setColor(foreground, script.next() % 16);
      break;
    }
    case 4: {
      const int pick = script.next();
      const int span = screen.windowBottom() - screen.windowTop() + 1;
      // The high bit picks the screen's last row even outside the window; otherwise the row falls
      // inside it. With the window 5 to 10, a pick of 8 gives 5 + 8 % 6 = 7.
      const int row = (pick & 0x80) != 0 ? kRows : screen.windowTop() + pick % span;
      screen.locate(row, 1 + script.next() % kColumns);
      break;
    }
    case 5: {
      // top is at most kRows - 1, so the next remainder never divides by zero, and the window's
      // bottom stays above the last row.
      const int top = 1 + script.next() % (kRows - 1);
      screen.setViewWindow(top, top + script.next() % (kRows - top));
      break;
    }
    default:
      if ((script.next() & 1) != 0) {
        screen.clearAll();
      } else {
        screen.clearWindow();
      }
  }
}

// Plays the script on a screen and presents it to the painter after every few operations;
// after each frame, done(view, frame number) says whether to go on.
void playScript(TerminalPainter& painter, const std::uint8_t* data, std::size_t size, int height,
                const std::function<bool(const ScreenView&, int)>& done) {
  Screen screen;
  Script script(data, size);
  int frame = 0;
  const TerminalSize terminal{height, kColumns};
  // Each pass reads at least one byte, so the loop ends; an empty script paints no frame.
  while (script.more()) {
    // A frame after a few operations; sometimes everything is drawn again, as after a resize,
    // and sometimes the view tells nothing of the rows that kept theirs.
    for (int n = script.next() % 8; n > 0; --n) operate(screen, script);
    const int how = script.next();
    ScreenView view = screenView(screen, (how & 1) != 0, (how & 2) != 0);
    if ((how & 0x20) != 0) view.origins = RowOrigins{};
    screen.markPresented();
    // All three bits must be set, one value in eight, so most frames go through the painter's
    // ordinary path.
    if ((how & 0x1C) == 0x1C) painter.repaint(terminal);
    painter.paint(view, terminal);
    if (!done(view, ++frame)) return;
  }
}

class FrameText : public PainterOutput {
 public:
  explicit FrameText(std::string& text) : text_(text) {}
  // Each call counts as one frame and gets its own zero byte.
  void send(std::string_view bytes) override {
    text_.append(bytes);
    text_ += '\0';  // where a frame ends
  }
  void cursorShapeSet() override {}

 private:
  std::string& text_;
};

}  // namespace

std::string checkPainter(const TerminalCapabilities& caps, ColourDepth depth,
                         const std::uint8_t* data, std::size_t size, int height) {
  // Declared in the order of their references: the output refers to the model and the painter gets
  // the output, so each outlives its user.
  TerminalModel model(height, kColumns, caps.backgroundErase);
  ModelOutput output(model);
  TerminalPainter painter(caps, terminalGlyphs(true), depth, output);
  std::string difference;
  playScript(painter, data, size, height, [&](const ScreenView& view, int frame) {
    // An empty result lets the script go on; the first difference stops it and is returned.
    difference = compare(model, view, depth, height, frame);
    return difference.empty();
  });
  return difference;
}

std::string paintedFrames(const TerminalCapabilities& caps, ColourDepth depth,
                          const std::uint8_t* data, std::size_t size, int height) {
  std::string text;
  FrameText output(text);
  TerminalPainter painter(caps, terminalGlyphs(true), depth, output);
  playScript(painter, data, size, height, [](const ScreenView&, int) { return true; });
  return text;
}

}  // namespace console
