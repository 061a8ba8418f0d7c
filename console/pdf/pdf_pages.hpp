// Pages of a PDF document drawn with cairo: sheets of monospaced text, each on a page of its own,
// and pages drawn by the caller. The text is set in DejaVu Sans Mono, which cairo embeds as a
// subset with a map back to the characters, so the page's text can be read out of the file.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/pdf/paper.hpp"

namespace console {

/// The monospace font is not installed.
class PdfFontMissing : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What the document says about itself.
struct PdfInfo {
  std::string title;
  std::string subject;
  std::string creator;
};

/// Takes the next bytes of the document; false when they could not be written.
using PdfWrite = std::function<bool(std::string_view bytes)>;

/// A page's area inside its margins, in points from the page's top left corner.
struct PageBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

/// The widest line a sheet has, in characters.
inline constexpr std::size_t kSheetColumns = 80;

/// Where a sheet's text goes on its page, in points.
struct SheetLayout {
  double fontSize = 0;
  double pitch = 0;       // the advance of every character of the monospace font
  double lineHeight = 0;  // from one baseline to the next
  double left = 0;        // where each line begins: a whole number of pitches from the edge
  double top = 0;         // the top of the first line
};

/// The layout of sheets of up to lines lines on the paper: 80 columns and the lines inside
/// margins of 15 mm, in one size of at most 10 points.
SheetLayout sheetLayout(const Paper& paper, std::size_t lines);

class PdfPages {
 public:
  /// A document on paper whose sheet pages hold 80 columns and sheetLines lines of text in one
  /// font size, inside margins of 15 mm. Raises PdfFontMissing.
  PdfPages(const Paper& paper, const PdfInfo& info, std::size_t sheetLines, PdfWrite write);
  ~PdfPages();
  PdfPages(const PdfPages&) = delete;
  PdfPages& operator=(const PdfPages&) = delete;

  /// One page with the lines of text (UTF-8, LF line ends), from the top of the page's box.
  void sheet(std::string_view text);
  /// One page drawn by draw, which may use the sheets' font (selectFont).
  void drawing(const std::function<void(cairo_t*, const PageBox&)>& draw);
  /// The sheets' font at a size, on a drawing page.
  void selectFont(cairo_t* cairo, double size) const;
  /// Ends the document: true when every byte of it was written.
  bool endDocument();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  PageBox box_;
  SheetLayout layout_;
};

/// The lines of a text with LF line ends; a last line end starts no line.
std::size_t lineCount(std::string_view text);

/// Writes printer bytes (code page 437, CR LF line ends), a page per sheet, in the size that fits
/// the longest; morePages may add pages after them. False when a write failed. Raises
/// PdfFontMissing.
bool writeSheetsPdf(const std::vector<std::string>& sheets, const Paper& paper, const PdfInfo& info,
                    const PdfWrite& write, const std::function<void(PdfPages&)>& morePages = {});

}  // namespace console
