// The schedule without a screen: the printer's bytes, and the CSV and JSON figures, against the
// printouts of the interactive program.
#include "loantab/command/schedule_text.hpp"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "loantab/command/figures.hpp"
#include "tests/loantab/golden.hpp"
#include "tests/loantab/schedule_run.hpp"

namespace loantab {
namespace {

using testing::golden;
using testing::loanTerms;

struct Loan {
  float amount, rate, months;
  const char* month;
  const char* golden;
  int newSheets;  // pages after the first, for the interactive run
};

const Loan kLoans[] = {
    {1000, 12, 12, "JUL", "printout_12.txt", 0},
    {1000, 12, 37, "JUL", "printout_37.txt", 1},
    {100000, 9, 360, "JUL", "printout_360.txt", 8},
    {1000, 12, 12, "DEC", "printout_12_dec.txt", 0},
    {1000, 12, 12.5f, "JUL", "printout_12_5.txt", 0},
};

// A golden printout (UTF-8, LF) as the printer's bytes: code page 437 with CR LF.
std::string printerBytes(const std::string& text) {
  std::string bytes;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) bytes += console::utf8ToCp437(line) + "\r\n";
  return bytes;
}

bool isWholeNumber(const std::string& word) {
  return word.find_first_not_of("0123456789") == std::string::npos;
}

// The printed lines split into words, with "$" and "," dropped and "=" taken as a blank.
std::vector<std::vector<std::string>> printedWords(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::string plain;
    for (const char c : line) {
      if (c == '=')
        plain += ' ';
      else if (c != '$' && c != ',')
        plain += c;
    }
    std::istringstream words(plain);
    lines.emplace_back();
    for (std::string word; words >> word;) lines.back().push_back(word);
  }
  return lines;
}

TEST(ScheduleTextTest, PrintIsThePrintersBytesOfTheInteractiveProgram) {
  for (const Loan& loan : kLoans) {
    SCOPED_TRACE(loan.golden);
    const LoanTerms terms =
        loanTerms(Device::printer, loan.amount, loan.rate, loan.months, loan.month);
    const std::string bytes = printedBytes(terms);
    EXPECT_EQ(bytes, printerBytes(golden(loan.golden)));
    EXPECT_EQ(printedUtf8(bytes), golden(loan.golden));

    testing::ScheduleRun run;
    run.host.press("x" + std::string(static_cast<std::size_t>(loan.newSheets), '\r'));
    run.run(terms);
    EXPECT_TRUE(run.backToMenu);
    EXPECT_EQ(bytes, run.memoryPrinter.bytes());

    // The sheets are the printout cut where the interactive program asks for a new sheet.
    const std::vector<std::string> sheets = printedSheets(terms);
    ASSERT_EQ(sheets.size(), static_cast<std::size_t>(loan.newSheets) + 1);
    std::string joined;
    std::vector<std::size_t> ends;
    for (const std::string& sheet : sheets) {
      if (!joined.empty()) ends.push_back(joined.size());
      joined += sheet;
    }
    EXPECT_EQ(joined, bytes);
    EXPECT_EQ(ends, run.memoryPrinter.sheetEnds());
    for (std::size_t i = 0; i + 1 < sheets.size(); ++i) {
      EXPECT_TRUE(sheets[i].ends_with("PAGE  " + std::to_string(i + 1) + " \r\n")) << i;
      EXPECT_TRUE(sheets[i + 1].starts_with("\r\n")) << i + 1;  // the heads' empty line
    }
  }
}

// Keeps the figures in the order they come.
struct Figures final : FigureSink {
  void summary(const SummaryFigures& s) override { summaryFigures = s; }
  void row(const RowValues& r) override {
    std::vector<std::string> texts;
    for (const RowColumn& column : kRowColumns) {
      if (column.extrasOnly) continue;  // these schedules have no extra payments
      std::array<char, kMostFigureChars> text;
      texts.emplace_back(text.data(), putRowFigure(text.data(), r, column));
    }
    rows.push_back(texts);
  }
  void year(const YearFigures& y) override { years.push_back(y); }
  SummaryFigures summaryFigures;
  std::vector<std::vector<std::string>> rows;  // the texts of kRowColumns but the extra
  std::vector<YearFigures> years;
};

TEST(ScheduleTextTest, EveryFigureIsTheFigureOfThePrintout) {
  for (const Loan& loan : kLoans) {
    SCOPED_TRACE(loan.golden);
    Figures figures;
    computeFigures(loanTerms(Device::printer, loan.amount, loan.rate, loan.months, loan.month),
                   figures);
    std::size_t row = 0;
    std::size_t year = 0;
    for (const auto& words : printedWords(golden(loan.golden))) {
      if (words.size() == 7 && isWholeNumber(words[0])) {
        ASSERT_LT(row, figures.rows.size());
        const std::vector<std::string>& r = figures.rows[row++];
        // number, month, year, payment, interest, principal, balance, due, interest to date
        EXPECT_EQ(words, (std::vector<std::string>{r[0], r[1], r[2], r[4], r[5], r[6], r[7]}));
        EXPECT_EQ(r[3], figures.summaryFigures.payment);
      } else if (words.size() == 4 && words[0] == "INTEREST" && words[1] == "FOR") {
        ASSERT_LT(year, figures.years.size());
        EXPECT_EQ(words[2], figures.years[year].year);
        EXPECT_EQ(words[3], figures.years[year].interest);
      } else if (words.size() == 4 && words[1] == "TO" && words[2] == "DATE") {
        EXPECT_EQ(words[3], figures.years[year++].interestToDate);
      } else if (words.size() > 3 && words[0] == "AMOUNT") {
        EXPECT_EQ(words[3], figures.summaryFigures.amount);
        EXPECT_EQ(words[7], figures.summaryFigures.annualRate + "%");
      } else if (words.size() > 3 && words[0] == "MONTHLY") {
        EXPECT_EQ(words[2], figures.summaryFigures.payment);
      } else if (words.size() > 3 && words[0] == "DUE") {
        EXPECT_EQ(words[3], figures.summaryFigures.totalOfPayments);
        EXPECT_EQ(words[6], figures.summaryFigures.totalInterest);
      } else if (words.size() == 4 && words[0] == "TOTAL") {
        EXPECT_EQ(words[3], figures.summaryFigures.totalInterest);
      }
    }
    EXPECT_EQ(row, figures.rows.size());
    // The part year of the last payment has no INTEREST TO DATE line, only its INTEREST FOR.
    EXPECT_GE(figures.years.size(), year);
    EXPECT_LE(figures.years.size(), year + 1);
  }
}

TEST(ScheduleTextTest, CsvHasAHeaderAndOneLinePerPayment) {
  const LoanTerms terms = loanTerms(Device::printer, 1000, 12, 12, "JUL");
  const std::string csv = csvHeader(false) + csvRows(terms);
  std::vector<std::string> lines;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[0], "number,month,year,payment,interest,principal,balance,due,interest_to_date");
  EXPECT_EQ(lines[1], "1,JUL,1995,88.85,10.00,78.85,921.15,977.34,10.00");
  EXPECT_EQ(lines[12], "12,JUN,1996,88.85,0.88,87.97,0.00,0.00,66.19");
  EXPECT_EQ(csvRows(terms, 7).substr(0, 10), "7,1,JUL,19");
  EXPECT_EQ(csvHeader(true).substr(0, 12), "line,number,");
}

TEST(ScheduleTextTest, JsonHasTheSummaryTheRowsAndTheYears) {
  const std::string json = jsonSchedule(loanTerms(Device::printer, 1000, 12, 12, "JUL"), 3);
  EXPECT_TRUE(json.starts_with(
      "{\"line\":3,\"summary\":{\"amount\":1000.00,\"annual_rate\":12.00,\"months\":12,"
      "\"payment\":88.85,\"total_of_payments\":1066.19,\"total_interest\":66.19},\"rows\":[{"
      "\"number\":1,\"month\":\"JUL\",\"year\":1995,\"payment\":88.85,\"interest\":10.00,"
      "\"principal\":78.85,\"balance\":921.15,\"due\":977.34,\"interest_to_date\":10.00},"))
      << json;
  EXPECT_TRUE(
      json.ends_with("],\"years\":[{\"year\":1995,\"interest\":48.01,\"interest_to_date\":48.01},"
                     "{\"year\":1996,\"interest\":18.17,\"interest_to_date\":66.19}]}\n"))
      << json;
  EXPECT_EQ(json.find('\n'), json.size() - 1);  // one line
}

TEST(ScheduleTextTest, FiguresWiderThanThePicturesAreWrittenInFull) {
  // The printout's nine-digit fields overflow; the figures do not.
  EXPECT_EQ(moneyFigure(1234567936.0f), "1234567936.00");
  EXPECT_EQ(moneyFigure(0.005f), "0.00");  // stored as 0.00499999...
  EXPECT_EQ(moneyFigure(0.125f), "0.13");
  EXPECT_EQ(wholeFigure(1995), "1995");
}

TEST(ScheduleTextTest, FiguresRoundHalfUpOnTheStoredValueUpToTheExponentForm) {
  struct Case {
    float value;
    const char* money;
    const char* whole;
  };
  const Case cases[] = {
      {-0.0f, "0.00", "0"},
      {-0.004f, "-0.00", "-0"},  // a negative amount keeps its sign when it rounds to nothing
      {0.015f, "0.01", "0"},     // stored as 0.0149999997
      {-0.125f, "-0.13", "-0"},  // an exact half goes away from zero
      {2.5f, "2.50", "3"},
      {-0.5f, "-0.50", "-1"},
      {1e-40f, "0.00", "0"},
      {9999999198822400.0f, "9999999198822400.00", "9999999198822400"},
      // From 10^16 up the pictures show 16 significant digits and zeros.
      {1e16f, "10000000272564220.00", "10000000272564220"},
      {1e25f, "9999999562023526000000000.00", "9999999562023526000000000"},
      {-3.4e38f, "-3.4E+38", "-3.4E+38"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(moneyFigure(c.value), c.money);
    EXPECT_EQ(wholeFigure(c.value), c.whole);
  }
}

}  // namespace
}  // namespace loantab
