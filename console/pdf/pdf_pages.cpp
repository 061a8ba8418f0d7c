// The document on cairo's PDF surface, its font found by fontconfig.
#include "console/pdf/pdf_pages.hpp"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

#include "console/cp437.hpp"

namespace console {

namespace {

constexpr double kPointsPerMm = 72 / 25.4;
constexpr double kMargin = 15 * kPointsPerMm;
constexpr double kLargestFontSize = 10;
constexpr double kLineSpacing = 1.2;  // line height over font size
constexpr const char* kFamily = "DejaVu Sans Mono";
// A fixed figure rather than one measured from the face, so sheetLayout can work without a font.
// It holds only for this family, which monospaceFace enforces.
constexpr double kAdvance = 1233.0 / 2048;  // DejaVu Sans Mono's advance, in ems

// Fontconfig answers a request for an absent font with its nearest substitute, so the match counts
// only if its family name is the one asked for. The caller owns the returned face.
cairo_font_face_t* monospaceFace() {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  FcChar8* family = nullptr;
  if (!match || FcPatternGetString(match, FC_FAMILY, 0, &family) != FcResultMatch ||
      std::string_view(reinterpret_cast<const char*>(family)) != kFamily) {
    if (match) FcPatternDestroy(match);
    throw PdfFontMissing(std::string("the font ") + kFamily +
                         " is not installed (package fonts-dejavu-core)");
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);
  return face;
}

}  // namespace

// The tightest of three limits sets the font size: 10 points, the width of 80 columns, and the
// height of the lines. On a page of 595 by 842 points, 66 lines allow about 10.59 by width and
// 9.56 by height, so 9.56 is used; with 60 lines the height allows 10.51 and the cap of 10
// decides.
SheetLayout sheetLayout(const Paper& paper, std::size_t lines) {
  const double width = paper.width - 2 * kMargin;
  const double height = paper.height - 2 * kMargin;
  const double byWidth = width / (static_cast<double>(kSheetColumns) * kAdvance);
  // An empty sheet counts as one line, which keeps the divisor above zero.
  const double byHeight =
      height / (static_cast<double>(std::max<std::size_t>(lines, 1)) * kLineSpacing);
  SheetLayout layout;
  layout.fontSize = std::min({kLargestFontSize, byWidth, byHeight});
  layout.pitch = layout.fontSize * kAdvance;
  layout.lineHeight = layout.fontSize * kLineSpacing;
  // The 80 columns in the middle of the page, on the grid of the pitch from the page's edge.
  const double middle = (paper.width - static_cast<double>(kSheetColumns) * layout.pitch) / 2;
  // Rounding up moves the text right by less than one pitch: with a pitch of 5.754 and a middle of
  // 67.33, the quotient 11.70 becomes 12 and left is about 69.05.
  layout.left = std::ceil(middle / layout.pitch) * layout.pitch;
  layout.top = kMargin;
  return layout;
}

// Cairo keeps the address of this object as the closure of writeBytes, so it must stay in place
// for as long as the surface lives.
struct PdfPages::Parts {
  PdfWrite write;
  bool writeFailed = false;  // cairo does not always report a failed write at the end
  cairo_font_face_t* face = nullptr;
  cairo_surface_t* surface = nullptr;
  cairo_t* cairo = nullptr;
  bool finished = false;

  static cairo_status_t writeBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto& parts = *static_cast<Parts*>(closure);
    // After one failure write is not called again, so no later bytes can follow a gap.
    if (!parts.writeFailed &&
        !parts.write(std::string_view(reinterpret_cast<const char*>(data), length)))
      parts.writeFailed = true;
    return parts.writeFailed ? CAIRO_STATUS_WRITE_ERROR : CAIRO_STATUS_SUCCESS;
  }

  ~Parts() {
    if (cairo) cairo_destroy(cairo);
    // Destroying an unfinished surface finishes it, which can still call writeBytes; write is a
    // member and outlives this body.
    if (surface) cairo_surface_destroy(surface);
    if (face) cairo_font_face_destroy(face);
  }
};

// "a\nb" and "a\nb\n" both count 2, and "\n" counts 1, matching the lines that sheet draws.
std::size_t lineCount(std::string_view text) {
  if (text.empty()) return 0;
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
         (text.back() == '\n' ? 0 : 1);
}

PdfPages::PdfPages(const Paper& paper, const PdfInfo& info, std::size_t sheetLines, PdfWrite write)
    : parts_(std::make_unique<Parts>()) {
  parts_->write = std::move(write);
  // The face comes before the surface, so a missing font throws before write has received a byte.
  parts_->face = monospaceFace();
  parts_->surface = cairo_pdf_surface_create_for_stream(Parts::writeBytes, parts_.get(),
                                                        paper.width, paper.height);
  cairo_pdf_surface_set_metadata(parts_->surface, CAIRO_PDF_METADATA_TITLE, info.title.c_str());
  cairo_pdf_surface_set_metadata(parts_->surface, CAIRO_PDF_METADATA_SUBJECT, info.subject.c_str());
  cairo_pdf_surface_set_metadata(parts_->surface, CAIRO_PDF_METADATA_CREATOR, info.creator.c_str());
  parts_->cairo = cairo_create(parts_->surface);

  box_ = {kMargin, kMargin, paper.width - 2 * kMargin, paper.height - 2 * kMargin};
  layout_ = sheetLayout(paper, sheetLines);
}

PdfPages::~PdfPages() = default;

void PdfPages::selectFont(cairo_t* cairo, double size) const {
  cairo_set_font_face(cairo, parts_->face);
  cairo_set_font_size(cairo, size);
}

void PdfPages::sheet(std::string_view text) {
  drawing([&](cairo_t* cairo, const PageBox&) {
    selectFont(cairo, layout_.fontSize);
    cairo_font_extents_t font;
    cairo_font_extents(cairo, &font);
    double baseline = layout_.top + font.ascent;
    for (std::size_t start = 0; start < text.size(); baseline += layout_.lineHeight) {
      // Without a further line end, find gives npos and min turns it into the end of the text.
      const std::size_t end = std::min(text.find('\n', start), text.size());
      const std::string line(text.substr(start, end - start));
      cairo_move_to(cairo, layout_.left, baseline);
      cairo_show_text(cairo, line.c_str());
      start = end + 1;
    }
  });
}

// The save and restore keep a page's font, colour and transformation from reaching the next page,
// so each page selects its font anew.
void PdfPages::drawing(const std::function<void(cairo_t*, const PageBox&)>& draw) {
  cairo_t* cairo = parts_->cairo;
  cairo_save(cairo);
  cairo_set_source_rgb(cairo, 0, 0, 0);
  draw(cairo, box_);
  cairo_restore(cairo);
  cairo_show_page(cairo);
}

bool PdfPages::endDocument() {
  if (parts_->finished) return true;
  parts_->finished = true;
  // Finishing sends the remaining bytes through writeBytes, so the failure flag and both statuses
  // are read only afterwards.
  cairo_surface_finish(parts_->surface);
  return !parts_->writeFailed && cairo_status(parts_->cairo) == CAIRO_STATUS_SUCCESS &&
         cairo_surface_status(parts_->surface) == CAIRO_STATUS_SUCCESS;
}

bool writeSheetsPdf(const std::vector<std::string>& sheets, const Paper& paper, const PdfInfo& info,
                    const PdfWrite& write, const std::function<void(PdfPages&)>& morePages) {
  // Every text is converted before the document is opened, because the longest one sets the font
  // size for all sheets.
  std::vector<std::string> texts;
  std::size_t longest = 0;
  for (const std::string& sheet : sheets) {
    texts.push_back(printerBytesToUtf8(sheet));
    longest = std::max(longest, lineCount(texts.back()));
  }
  PdfPages pages(paper, info, longest, write);
  for (const std::string& text : texts) pages.sheet(text);
  // These pages must come before endDocument, since a finished surface takes no more drawing.
  if (morePages) morePages(pages);
  return pages.endDocument();
}

}  // namespace console
