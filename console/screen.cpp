// The 25 x 80 screen model. Rows and columns count from 1 in the interface and in the cursor;
// a row's cells are reached through its place only.
#include "console/screen.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "console/errors.hpp"

namespace console {

namespace {

constexpr int kLastRow = kRows;  // row 25, always outside the view window
constexpr int kPendingWrap = kColumns + 1;

void check(bool ok) {
  if (!ok) raise(ErrorCode::illegalFunctionCall);
}

// Each cell's 16 bits are its code, then its attribute: a code in the low byte.
static_assert(sizeof(Cell) == sizeof(std::uint16_t) &&
              std::bit_cast<std::uint16_t>(Cell{1, 0}) == 1);

// Blocks of cells in one attribute, each code in the low byte of its 16 bits beside the
// attribute (a store of each Cell goes byte by byte): with SSE2 sixteen, eight or four codes
// interleaved with the attribute, else four spread in a 64-bit word.
#if defined(__SSE2__)
using Attributes = __m128i;  // the attribute in every byte

Attributes attributesOf(std::uint8_t attr) { return _mm_set1_epi8(static_cast<char>(attr)); }

void putSixteen(Cell* at, const char* codes, Attributes attrs) {
  const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(codes));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_unpacklo_epi8(sixteen, attrs));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 8), _mm_unpackhi_epi8(sixteen, attrs));
}

void putEight(Cell* at, const char* codes, Attributes attrs) {
  const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(codes));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_unpacklo_epi8(eight, attrs));
}

void putFour(Cell* at, const char* codes, Attributes attrs) {
  std::int32_t four = 0;
  std::memcpy(&four, codes, sizeof four);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(at),
                   _mm_unpacklo_epi8(_mm_cvtsi32_si128(four), attrs));
}
#else
using Attributes = std::uint8_t;

Attributes attributesOf(std::uint8_t attr) { return attr; }

void putFour(Cell* at, const char* codes, Attributes attr) {
  std::uint32_t four = 0;
  std::memcpy(&four, codes, sizeof four);
  std::uint64_t cells = four;
  cells = (cells | cells << 16) & 0x0000FFFF0000FFFFULL;
  cells = (cells | cells << 8) & 0x00FF00FF00FF00FFULL;
  cells |= 0x0100010001000100ULL * attr;
  std::memcpy(static_cast<void*>(at), &cells, sizeof cells);
}
#endif

// The codes in cells from first on, all in one attribute: whole blocks, and the cells left
// over as one more block that ends at the last cell and overlaps the one before it.
void putCells(Cell* first, std::string_view codes, std::uint8_t attr) {
  const std::size_t size = codes.size();
  const char* const text = codes.data();
  const Attributes attrs = attributesOf(attr);
#if defined(__SSE2__)
  if (size >= 16) {
    std::size_t i = 0;
    for (; i + 16 <= size; i += 16) putSixteen(first + i, text + i, attrs);
    if (i < size) putSixteen(first + size - 16, text + size - 16, attrs);
    return;
  }
  if (size >= 8) {
    putEight(first, text, attrs);
    putEight(first + size - 8, text + size - 8, attrs);
    return;
  }
#endif
  if (size >= 4) {
    std::size_t i = 0;
    for (; i + 4 <= size; i += 4) putFour(first + i, text + i, attrs);
    if (i < size) putFour(first + size - 4, text + size - 4, attrs);
    return;
  }
  for (std::size_t i = 0; i < size; ++i) first[i] = Cell{static_cast<std::uint8_t>(text[i]), attr};
}

// The entries of rows top + 1 to bottom move up one, and that of row top goes to row bottom.
template <class T, std::size_t N>
void moveUp(std::array<T, N>& rows, int top, int bottom) {
  T* const first = &rows[static_cast<std::size_t>(top - 1)];
  const T topEntry = *first;
  std::memmove(first, first + 1, static_cast<std::size_t>(bottom - top) * sizeof(T));
  rows[static_cast<std::size_t>(bottom - 1)] = topEntry;
}

}  // namespace

Screen::Screen() {
  cells_.fill(Cell{32, attribute()});
  blankIn_.fill(blankMark(attribute()));
}

void Screen::clearAll() {
  for (int row = 1; row <= kRows; ++row) blankRow(row);
  row_ = top_;
  column_ = 1;
}

// Rows already known blank in the current colours are passed over here, without a call.
void Screen::clearWindow() {
  const std::uint16_t mark = blankMark(attribute_);
  for (int row = top_; row <= bottom_; ++row) {
    if (blankIn_[static_cast<std::size_t>(row - 1)] != mark) blankRow(row);
  }
  blankRow(kLastRow);
  row_ = top_;
  column_ = 1;
}

void Screen::setViewWindow(int top, int bottom) {
  check(1 <= top && top <= bottom && bottom <= kRows - 1);
  top_ = top;
  bottom_ = bottom;
  row_ = top;
  column_ = 1;
}

void Screen::locate(int row, int column) {
  check(((top_ <= row && row <= bottom_) || row == kLastRow) && 1 <= column && column <= kColumns);
  row_ = row;
  column_ = column;
}

void Screen::setColor(int foreground, std::optional<int> background, std::optional<int> border) {
  check(0 <= foreground && foreground <= 31);
  check(!background || (0 <= *background && *background <= 15));
  check(!border || (0 <= *border && *border <= 15));
  foreground_ = foreground;
  if (background) background_ = *background;
  if (border) border_ = *border;
  attribute_ = attributeOf(foreground_, background_);
}

std::uint8_t Screen::attributeOf(int foreground, int background) {
  const int blink = foreground >= 16 ? 0x80 : 0;
  return static_cast<std::uint8_t>(blink | (background % 8) << 4 | foreground % 16);
}

int Screen::column() const { return column_ - 1; }

void Screen::put(std::uint8_t code) {
  const char c = static_cast<char>(code);
  write({&c, 1});
}

// Row by row: the characters up to the end of the cursor's row, then a wrap if more follow.
void Screen::write(std::string_view text) {
  const std::uint8_t attr = attribute();
  while (!text.empty()) {
    // Column 81 means a wrap is pending; it is resolved only when the next character arrives.
    if (column_ == kPendingWrap) lineEnd();
    const std::string_view run = text.substr(0, static_cast<std::size_t>(kPendingWrap - column_));
    putCells(rowCells(row_) + (column_ - 1), run, attr);
    changed(row_);
    column_ += static_cast<int>(run.size());
    text.remove_prefix(run.size());
  }
}

void Screen::lineEnd() {
  column_ = 1;
  if (row_ == bottom_) {
    scrollWindow();
  } else if (row_ == kLastRow) {
    row_ = bottom_;
    scrollWindow();
  } else {
    ++row_;
  }
}

const Cell& Screen::cell(int row, int column) const { return rowCells(row)[column - 1]; }

Cells Screen::cells() const {
  Cells inOrder;
  screenView(*this, false, false).copyInOrder(inOrder);
  return inOrder;
}

void Screen::markPresented() { origins_ = kSameRows; }

void Screen::changed(int row) {
  origins_[static_cast<std::size_t>(row - 1)] = 0;
  blankIn_[static_cast<std::size_t>(row - 1)] = 0;
}

void Screen::setCursor(int row, int column) {
  row_ = row < 1 ? 1 : (row > kRows ? kRows : row);
  column_ = column < 1 ? 1 : (column > kPendingWrap ? kPendingWrap : column);
}

// A row already all blanks in the current colours keeps its cells and stays unchanged. Else
// each blank is stored as one 16-bit value, which the compiler turns into wide stores (a loop of
// Cell assignments goes through the stack at every step).
void Screen::blankRow(int row) {
  const std::uint8_t attr = attribute_;
  std::uint16_t& known = blankIn_[static_cast<std::size_t>(row - 1)];
  if (known == blankMark(attr)) return;
  const Cell blank{32, attr};
  std::uint16_t bytes;
  std::memcpy(&bytes, &blank, sizeof bytes);
  Cell* first = rowCells(row);
  changed(row);
  known = blankMark(attr);
  for (int column = 0; column < kColumns; ++column) {
    std::memcpy(static_cast<void*>(first + column), &bytes, sizeof bytes);
  }
}

// Rows top + 1 to bottom move up one; the bottom row comes in blank. Nothing outside moves.
// The window's rows move by their places: the top row's place, with what is known of its
// cells, becomes the bottom row's, and is blanked there.
void Screen::scrollWindow() {
  if (top_ < bottom_) {
    moveUp(places_, top_, bottom_);
    moveUp(origins_, top_, bottom_);
    moveUp(blankIn_, top_, bottom_);
  }
  blankRow(bottom_);
  ++scrolls_;
}

ScreenView screenView(const Screen& screen, bool cursorVisible, bool insertMode) {
  return ScreenView{screen.storage(),
                    screen.places(),
                    screen.cursorRow(),
                    std::min(screen.cursorColumn(), kColumns),
                    cursorVisible,
                    insertMode,
                    {screen.windowTop(), screen.windowBottom(), screen.scrollCount()},
                    screen.origins()};
}

}  // namespace console
