// Paper sizes by name and the system's paper, and the sheet layout that fits them.
#include "console/pdf/paper.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <fstream>

#include "console/pdf/pdf_pages.hpp"

namespace console {
namespace {

constexpr double kA4Width = 595.276, kA4Height = 841.89;

TEST(PaperTest, A4AndLetterByNameInAnyCase) {
  struct Case {
    const char* name;
    double width, height;
  };
  for (const Case& c : {Case{"a4", kA4Width, kA4Height}, Case{"A4", kA4Width, kA4Height},
                        Case{"letter", 612, 792}, Case{"Letter", 612, 792}}) {
    const std::optional<Paper> paper = paperNamed(c.name);
    ASSERT_TRUE(paper) << c.name;
    EXPECT_NEAR(paper->width, c.width, 0.5) << c.name;
    EXPECT_NEAR(paper->height, c.height, 0.5) << c.name;
  }
  for (const char* name : {"", "legal", "a4 ", "b5", "letterx"}) EXPECT_FALSE(paperNamed(name));
}

// The system's paper from PAPERSIZE, else a scratch paper size file in place of /etc/papersize:
// libpaper 1 reads the file PAPERCONF names, libpaper 2 the papersize in XDG_CONFIG_HOME (a
// user's file, where libpaper 2 takes the first line as it stands, comment or not). libpaper 2
// reads its settings once, at the catalogue's start: the test runs in a process of its own.
TEST(PaperTest, TheSystemsPaperFromTheEnvironmentOrThePaperSizeFile) {
  const std::string folder = ::testing::TempDir();
  const std::string file = folder + "papersize";
  std::ofstream(file) << "letter\n";
  ::setenv("PAPERCONF", file.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  ::unsetenv("PAPERSIZE");
  EXPECT_EQ(systemPaper().name, "letter");
  ::setenv("PAPERSIZE", "a4", 1);
  EXPECT_EQ(systemPaper().name, "a4");
  ::setenv("PAPERSIZE", "no such paper", 1);
  EXPECT_EQ(systemPaper().name, "a4");
  ::unsetenv("PAPERSIZE");
  ::unsetenv("PAPERCONF");
  ::unsetenv("XDG_CONFIG_HOME");
}

TEST(PaperTest, SheetsFitInsideMarginsOfAtLeastTenMillimetres) {
  const double tenMm = 72 / 25.4 * 10;
  for (const char* name : {"a4", "letter"}) {
    const Paper paper = *paperNamed(name);
    for (const std::size_t lines : {1u, 61u, 66u, 120u}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(lines));
      const SheetLayout layout = sheetLayout(paper, lines);
      EXPECT_LE(layout.fontSize, 10);
      EXPECT_GE(layout.left, tenMm);
      EXPECT_LE(layout.left + 80 * layout.pitch, paper.width - tenMm);
      EXPECT_GE(layout.top, tenMm);
      EXPECT_LE(layout.top + static_cast<double>(lines) * layout.lineHeight, paper.height - tenMm);
      // On the grid of the pitch, so that a fixed-pitch reading finds whole columns.
      const double columns = layout.left / layout.pitch;
      EXPECT_NEAR(columns, std::round(columns), 1e-9);
    }
  }
}

}  // namespace
}  // namespace console
