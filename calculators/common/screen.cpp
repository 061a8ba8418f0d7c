/*
 * Holds the screen and keyboard steps shared by the calculators. Output goes through line, which
 * ends the row after each item, and input comes back as an Entry that keeps the typed text beside
 * its number, so callers can test for the quit letter before using the value.
 */
#include "calculators/common/screen.hpp"

#include <cmath>

#include "console/cp437.hpp"
#include "console/number.hpp"
#include "console/number_parse.hpp"

namespace calculators {

void startScreen(console::Console& console, std::optional<int> border) {
  console.clearAll();
  console.setColor(kTextColor, kScreenColor, border);
  // The first clear ran under the old colours; this one fills the screen with the new background.
  console.clearAll();
}

void line(console::Console& console, const console::PrintItem& item) {
  console.printText(item, console::ItemEnding::lineEnd);
}

void blankLine(console::Console& console) { line(console, ""); }

std::string boxEdge(std::string_view left, int width, std::string_view right) {
  std::string edge(left);
  // The rule takes several bytes in UTF-8, so width counts characters, and the conversion waits
  // until the whole edge is joined.
  for (int i = 0; i < width; ++i) edge += "═";
  edge += right;
  return console::utf8ToCp437(edge);
}

bool Entry::storesAsZero() const {
  // Only a magnitude below 1 can round to a zero single, and only it is sure to fit one.
  return std::fabs(value) < 1 && console::Single(value) == console::Ext(0);
}

Entry askNumber(console::Console& console, std::string_view prompt) {
  Entry entry;
  entry.text = console.inputText(prompt);
  entry.value = console::parseNumber(entry.text);
  return entry;
}

console::Key awaitKey(console::Console& console) {
  // A break already pending stops the program here instead of after another key.
  console.checkBreak();
  console::Key key = console.waitKey();
  if (key == console::keys::ctrlC) console.stopForBreak();
  return key;
}

}  // namespace calculators
