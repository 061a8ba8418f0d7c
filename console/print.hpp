// Print items and the print rules (fit rule, zones, tabTo, spaces), written once over a print
// target that the screen and the printer channel both provide. Columns count from 0 here: the
// target reports how many characters stand on its current line (0 to 80).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "console/item_text.hpp"
#include "console/number.hpp"
#include "console/picture.hpp"

namespace console {

/// What follows an item.
enum class ItemEnding { none, zone, lineEnd };

/// One item of a print sequence: a text (code page 437 bytes), a number, or a pictured value.
class PrintItem {
 public:
  PrintItem(const char* text) : PrintItem(std::string(text)) {}  // NOLINT: a literal is a text item
  PrintItem(std::string text) : kind_(Kind::text), text_(std::move(text)) {}  // NOLINT
  static PrintItem number(Single x);
  static PrintItem pictured(std::string picture, PictureValue value);
  /// The same with a picture parsed once beforehand, for one that formats many values. The item
  /// refers to the picture, which must outlive it: a temporary one is refused.
  static PrintItem pictured(const PictureSpec& picture, PictureValue value) {
    return PrintItem(Kind::pictured, {}, std::move(value), &picture);
  }
  static PrintItem pictured(PictureSpec&& picture, PictureValue value) = delete;

  /// The text this item writes: a text unchanged, a number as numberText and one blank, a
  /// pictured value as formatPicture returns it. A number or a pictured value is formatted into
  /// scratch, which must be empty; a text is the item's own.
  std::string_view render(ItemText& scratch) const;
  /// Text and number items move to a new line when they do not fit; pictured values never do.
  bool usesFitRule() const { return kind_ != Kind::pictured; }

 private:
  enum class Kind { text, number, pictured };
  PrintItem(Kind kind, std::string&& text, PictureValue&& value,
            const PictureSpec* picture = nullptr)
      : kind_(kind), text_(std::move(text)), picture_(picture), value_(std::move(value)) {}
  Kind kind_;
  std::string text_;  // the text, or the picture of a pictured value given as text
  const PictureSpec* picture_ = nullptr;  // the picture of a pictured value given parsed
  PictureValue value_;
};

/// Where print items go: the console screen or an output channel.
class PrintTarget {
 public:
  virtual ~PrintTarget() = default;
  /// Characters written on the current line: 0 to 80 (80 while a wrap is pending on the screen).
  virtual int column() const = 0;
  /// Writes one character code.
  virtual void put(std::uint8_t code) = 0;
  /// Writes the character codes of a text in turn, as put does each.
  virtual void write(std::string_view text) {
    for (char c : text) put(static_cast<std::uint8_t>(c));
  }
  /// Ends the current line.
  virtual void lineEnd() = 0;
};

/// The width of a line on both targets.
inline constexpr int kLineWidth = 80;

void printText(PrintTarget& target, const PrintItem& item, ItemEnding ending);
/// Writes a text that a picture formatted as printText writes a pictured item with it: where the
/// picture's text is formatted once beforehand, for an item that may be written again.
void printPictured(PrintTarget& target, std::string_view pictured, ItemEnding ending);
void tabTo(PrintTarget& target, int n);
void spaces(PrintTarget& target, int n);

}  // namespace console
