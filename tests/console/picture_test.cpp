// Pictures: the worked layouts, half-up rounding on the stored value, separators, the 0 before
// the point, the sign, the overflow forms, text fields, literals and the errors.
#include "console/picture.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "tests/support/expect.hpp"

namespace {

using console::ErrorCode;
using console::expectError;
using console::Ext;
using console::Single;

struct Case {
  const char* picture;
  Ext value;  // stored as a single before it is formatted
  const char* result;
};

void expectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(console::formatPicture(c.picture, Single(c.value)), c.result)
        << '"' << c.picture << "\" with " << static_cast<double>(c.value);
  }
}

std::string formatText(const char* picture, const char* text) {
  return console::formatPicture(picture, std::string(text));
}

TEST(PictureTest, WorkedLayouts) {
  expectCases({
      {"$##,###,###.##", 100000, "$   100,000.00"},
      {"$##,###,###.##", 840.85L, "$       840.85"},
      {"$##,###,###.##", 0, "$         0.00"},
      {"$##,###,###.##", 1234567.89L, "$ 1,234,567.88"},  // stored as 1234567.875
      {"$##,###,###.##", -1234.5L, "$    -1,234.50"},
      {"$##,###,###.##", 123456789, "$%123,456,792.00"},
      {"$###,###,###.##", 302706, "$    302,706.00"},
      {"$###,###,###.##", 999999999, "$%1,000,000,000.00"},
      {"  $ ###,###.##", 791.67L, "  $     791.67"},
      {"  $ ###,###.##", 0.5L, "  $       0.50"},
      {"  $ ###,###.##", -0.001L, "  $      -0.00"},
      {"  $ ###,###.##", 1000000, "  $ %1,000,000.00"},
      {"   $ ###,###.##", 49.18L, "   $      49.18"},
      {"   $##,###,###.##", 99950.82L, "   $    99,950.82"},
      {"   $##,###,###.##", 0.005L, "   $         0.00"},
      {"  $###,###,###.##", 302706, "  $    302,706.00"},
      {" ##.##%", 9.5L, "  9.50%"},
      {" ##.##%", 12.345L, " 12.35%"},
      {" ##.##%", 100, " %100.00%"},
      {"##.##", 10.25L, "10.25"},
      {"##.##", 0.125L, " 0.13"},
      {"##.##", 2.675L, " 2.67"},
      {"##.##", 99.995L, "%100.00"},
      {"###", 360, "360"},
      {"###", 60, " 60"},
      {"###", 0, "  0"},
      {"###", 2.5L, "  3"},
      {" ####", 1995, " 1995"},
      {"#####", 12, "   12"},
  });
  EXPECT_EQ(formatText("  &&&", "JUL"), "  JUL");
  EXPECT_EQ(formatText("&&,&&&,&&&&", "150000"), "150000");
}

TEST(PictureTest, RoundsHalfUpOnTheStoredValue) {
  expectCases({
      {"##.##", 0.125L, " 0.13"},   // exact tie: up
      {"##.##", 12.125L, "12.13"},  // exact tie: up (half to even would keep 12.12)
      {"##.##", 0.005L, " 0.00"},   // stored as 0.00499999988...
      {"##.##", 2.675L, " 2.67"},   // stored as 2.67499995...
      {"##.##", 12.345L, "12.35"},  // stored as 12.3450003...
      {"###", 2.5L, "  3"},         // the whole-number conversion would give 2
      {"###", 3.5L, "  4"},
      {"###", -2.5L, " -3"},
      {"###", 0.5L, "  1"},  // no digit kept: one unit of the last place
      {"###", 0.4L, "  0"},
      {"#.#", 0.05L, "0.1"},       // stored as 0.0500000007...
      {"###", 0.04L, "  0"},       // the first dropped digit is an implied 0
      {"##.##", 9.999L, "10.00"},  // the carry runs through the nines
      {"##.##", 99.995L, "%100.00"},
      {"##.##", -0.004L, "-0.00"},  // the sign stays on a value rounded to zero
      {"#.##", -0.001L, "-.00"},    // no free position for the 0
  });
}

TEST(PictureTest, WorksOnTheSixteenDigitExpansionOfTheSingle) {
  expectCases({
      // 0.1 is stored as 0.100000001490116119...; its expansion keeps 16 digits.
      {".####################", 0.1L, ".10000000149011610000"},
      // 1E20 is stored as 100000002004087734272; digits past the 16th show as zeros.
      {"########################", 1e20L, "   100000002004087700000"},
      {"$##,###,###.##", 1234567.89L, "$ 1,234,567.88"},  // .89 if it were a double
  });
}

TEST(PictureTest, SeparatorsZeroBeforePointAndLiterals) {
  expectCases({
      {"#,###", 1234, "1,234"},
      {"####,", 1234, "1,234"},  // the place of the "," does not matter
      {"#,###", 123, "  123"},
      {"#,###", 1234.5L, "1,235"},
      {"#,###", -123, " -123"},
      {",###", 1234, ",%1234"},  // a "," in front of the field is a literal
      {"##.##", 0.5L, " 0.50"},
      {".##", 0.5L, ".50"},
      {"###.", 12, " 12."},  // a point with no decimals belongs to the field
      {"Rate ##.## pct.", 7.5L, "Rate  7.50 pct."},
      {"##.## and ###", 1.5L, " 1.50 and "},  // stops in front of the next field
      {"##.##.##", 1.5L, " 1.50"},
      {"A.B ##", 5, "A.B  5"},
      {"$$##", 5, "$$ 5"},
      {"+##", 5, "+ 5"},
  });
  EXPECT_EQ(formatText("x&y&", "AB"), "xABy");
  EXPECT_EQ(formatText("&", ""), "");
}

// Texts longer than a report's figures: the literals, the field and a long text each end up whole
// and in order, wherever the text outgrows the formatter's own storage.
TEST(PictureTest, LongTextsAreWrittenWhole) {
  const std::string before(40, '<');
  const std::string after(30, '>');
  const struct {
    std::string picture;
    Ext value;
    std::string result;
  } cases[] = {
      {before + "$##,###,###.##" + after, 1234567.5L, before + "$ 1,234,567.50" + after},
      {before + "###" + after, 12345678, before + "%1.234568E+07" + after},
      {std::string(48, '-') + "#", 7, std::string(48, '-') + "7"},
      {std::string(47, '-') + "##", 42, std::string(47, '-') + "42"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(console::formatPicture(c.picture, Single(c.value)), c.result) << c.picture;
  }
  const std::string text(100, 'T');
  EXPECT_EQ(console::formatPicture(before + "&" + after, text), before + text + after);
}

// A single's figure where it just fills its field, and one digit or a sign wider: the same text as
// the figure of its exact expansion, with and without separators, signs and decimals.
TEST(PictureTest, AFigureAtTheEdgeOfItsFieldAsItsExpansionHasIt) {
  for (const char* picture : {"#", "##", "###", "####", "#,###", "##,###", "###,###", "#,###,###",
                              "##.#", "###.##", "#,###.##", "##,###,###.##"}) {
    const console::PictureSpec spec = console::parsePicture(picture);
    for (Ext whole = 1; whole < 1e9L; whole *= 10) {
      for (const Ext x : {whole - 1, whole, whole * 10 - 1}) {
        for (const Ext value : {x, -x, x + 0.25L, -x - 0.25L}) {
          const Single stored(value);
          EXPECT_EQ(console::formatPicture(spec, stored),
                    console::formatPicture(spec, console::decimalExpansion(stored.value())))
              << '"' << picture << "\" with " << static_cast<double>(value);
        }
      }
    }
  }
}

TEST(PictureTest, ExactDecimalsRoundHalfUpOnTheirOwnDigits) {
  const struct {
    const char* picture;
    console::DecimalExpansion value;
    const char* result;
  } cases[] = {
      {"$###,###,###.##", {false, "23707760", -2}, "$    237,077.60"},  // beyond a single's digits
      {"$###,###,###.##", {false, "2370776", -1}, "$    237,077.60"},
      {"###.##", {false, "1005", -3}, "  1.01"},  // a tie goes up
      {"###.##", {true, "1005", -3}, " -1.01"},
      {" ##.##%", {false, "7125", -3}, "  7.13%"},
      {"###", {false, "0", 0}, "  0"},
      {"###.##", {false, "12345", 0}, "%12345.00"},
      {"###.##", {false, "1", 80}, "%1E+80"},  // far too wide for any field
  };
  for (const auto& c : cases) {
    EXPECT_EQ(console::formatPicture(c.picture, c.value), c.result) << c.picture;
  }
}

TEST(PictureTest, OverflowForms) {
  expectCases({
      {"###", 1234567, "%1234567"},  // four positions too many: written in full
      {"###", -123456, "%-123456"},
      {".##", -0.5L, "%-.50"},
      {"##,###", 1234567, "%1,234,567"},
      {"###", 12345678, "%1.234568E+07"},  // five too many: the exponent form
      {"###", -123456789, "%-1.234568E+08"},
      {"##.##", 1e30L, "%1E+30"},
      {"#", FLT_MAX, "%3.402823E+38"},
  });
}

TEST(PictureTest, Errors) {
  const Single one = 1;
  expectError([&] { console::formatPicture("", one); }, ErrorCode::illegalFunctionCall);
  expectError([&] { console::formatPicture("$ , .", one); }, ErrorCode::illegalFunctionCall);
  expectError([] { formatText("no field", "A"); }, ErrorCode::illegalFunctionCall);
  expectError([&] { console::formatPicture(std::string(25, '#'), one); },
              ErrorCode::illegalFunctionCall);
  expectError([&] { console::formatPicture("############.############", one); },
              ErrorCode::illegalFunctionCall);
  EXPECT_EQ(console::formatPicture(std::string(24, '#'), one), std::string(23, ' ') + "1");
  EXPECT_EQ(console::formatPicture("############.###########", one),
            std::string(11, ' ') + "1." + std::string(11, '0'));
  expectError([&] { console::formatPicture("  &&&", one); }, ErrorCode::typeMismatch);
  expectError([] { formatText("###", "12"); }, ErrorCode::typeMismatch);
}

}  // namespace
