// The print rules over a print target: item texts, the fit rule, the 14-column zones, tabTo and
// spaces. Columns count from 0 here (characters already on the line, 0 to 80).
#include "console/print.hpp"

#include "console/decimal.hpp"

namespace console {

namespace {

constexpr int kZoneWidth = 14;

// At most a line of them.
void blanks(PrintTarget& target, int count) {
  static constexpr std::string_view kLine =
      "                                                                                ";
  static_assert(kLine.size() == kLineWidth);
  target.write(kLine.substr(0, static_cast<std::size_t>(count)));
}

// Advances to the next print zone, or ends the line when no whole zone is left on it.
void nextZone(PrintTarget& target) {
  const int c = target.column();
  const int step = kZoneWidth - c % kZoneWidth;
  if (step + kZoneWidth > kLineWidth - c && c > 0) {
    target.lineEnd();
  } else {
    blanks(target, step);
  }
}

// An item's text and what follows it; with the fit rule, a text that does not fit on the rest of
// the line starts a new one.
void writeItem(PrintTarget& target, std::string_view text, bool fitRule, ItemEnding ending) {
  const int c = target.column();
  if (fitRule && static_cast<int>(text.size()) > kLineWidth - c && c > 0) target.lineEnd();
  target.write(text);
  switch (ending) {
    case ItemEnding::none:
      break;
    case ItemEnding::zone:
      nextZone(target);
      break;
    case ItemEnding::lineEnd:
      target.lineEnd();
      break;
  }
}

}  // namespace

PrintItem PrintItem::number(Single x) { return PrintItem(Kind::number, {}, PictureValue(x)); }

PrintItem PrintItem::pictured(std::string picture, PictureValue value) {
  return PrintItem(Kind::pictured, std::move(picture), std::move(value));
}

std::string_view PrintItem::render(ItemText& scratch) const {
  switch (kind_) {
    case Kind::text:
      return text_;
    case Kind::number:
      scratch += numberText(std::get<Single>(value_));
      scratch += ' ';
      break;
    case Kind::pictured:
      if (picture_) {
        formatPicture(*picture_, value_, scratch);
      } else {
        formatPicture(parsePicture(text_), value_, scratch);
      }
      break;
  }
  return scratch.view();
}

void printText(PrintTarget& target, const PrintItem& item, ItemEnding ending) {
  ItemText scratch;
  writeItem(target, item.render(scratch), item.usesFitRule(), ending);
}

void printPictured(PrintTarget& target, std::string_view pictured, ItemEnding ending) {
  writeItem(target, pictured, false, ending);
}

void tabTo(PrintTarget& target, int n) {
  const int wanted = (n > 1 ? n - 1 : 0) % kLineWidth + 1;
  const int current = target.column() + 1;
  if (current > wanted) {
    target.lineEnd();
    blanks(target, wanted - 1);
  } else {
    blanks(target, wanted - current);
  }
}

void spaces(PrintTarget& target, int n) {
  if (n > 0) blanks(target, n % kLineWidth);
}

}  // namespace console
