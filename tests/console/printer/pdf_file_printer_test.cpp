// A PDF file behind the printer setting: which names are PDF files, a page per sheet once the
// job is finished and nothing before, and a folder that cannot take the file.
#include "console/printer/pdf_file_printer.hpp"

#include <gtest/gtest.h>
#include <stdio.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "console/printer/printer_setting.hpp"
#include "tests/console/printer/printer_fixture.hpp"
#include "tests/support/expect.hpp"

namespace console {
namespace {

using namespace printer_test;

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The page count as poppler's pdfinfo reads it (cairo may keep the page objects in compressed
// object streams, where no text search finds them).
std::size_t pageCount(const fs::path& pdf) {
  const std::string command = "pdfinfo '" + pdf.string() + "' 2>/dev/null";
  FILE* info = ::popen(command.c_str(), "r");
  if (!info) return 0;
  std::size_t pages = 0;
  char line[256];
  while (std::fgets(line, sizeof line, info)) {
    if (std::strncmp(line, "Pages:", 6) == 0) pages = std::strtoul(line + 6, nullptr, 10);
  }
  ::pclose(info);
  return pages;
}

std::size_t filesIn(const fs::path& folder) {
  const fs::directory_iterator entries(folder);
  return static_cast<std::size_t>(std::distance(fs::begin(entries), fs::end(entries)));
}

TEST(PdfFilePrinterTest, PathsEndingInPdfInAnyCase) {
  for (const char* path : {"a.pdf", "A.PDF", "dir/x.Pdf", ".pdf"}) EXPECT_TRUE(isPdfPath(path));
  for (const char* path : {"pdf", "a.pdf.txt", "a.pd", "a_pdf", "/dev/lp0", ""})
    EXPECT_FALSE(isPdfPath(path)) << path;
}

TEST(PdfFilePrinterTest, APagePerSheetOnlyOnceTheJobIsFinished) {
  TempDir dir;
  const fs::path path = dir / "out.pdf";
  PdfFilePrinter printer(path.string());
  printer.open();
  writeAll(printer, "first sheet\r\n");
  printer.endSheet();
  writeAll(printer, "second sheet\r\n");
  printer.endSheet();
  writeAll(printer, "third\r\n");
  EXPECT_FALSE(fs::exists(path));
  printer.finish();
  const std::string pdf = contents(path);
  EXPECT_TRUE(pdf.starts_with("%PDF-"));
  EXPECT_EQ(pageCount(path), 3u);
  // The next job replaces the file; its folder holds nothing else.
  printer.open();
  writeAll(printer, "one sheet\r\n");
  printer.finish();
  EXPECT_EQ(pageCount(path), 1u);
  printer.close();
  EXPECT_EQ(filesIn(path.parent_path()), 1u);
}

TEST(PdfFilePrinterTest, AJobClosedUnfinishedLeavesNothing) {
  TempDir dir;
  const fs::path path = dir / "out.pdf";
  std::ofstream(path) << "older";
  {
    PdfFilePrinter printer(path.string());
    printer.open();
    writeAll(printer, "a sheet\r\n");
    printer.close();
  }
  EXPECT_EQ(contents(path), "older");
  EXPECT_EQ(filesIn(path.parent_path()), 1u);
}

TEST(PdfFilePrinterTest, AFolderThatCannotTakeTheFileIsNoPrinter) {
  TempDir dir;
  std::ofstream(dir / "file") << "";
  for (const fs::path& path : {dir / "missing" / "x.pdf", dir / "file" / "x.pdf"}) {
    SCOPED_TRACE(path.string());
    const auto printer = printerFromSetting(path.c_str());
    expectError([&] { printer->open(); }, ErrorCode::deviceUnavailable);
  }
}

}  // namespace
}  // namespace console
