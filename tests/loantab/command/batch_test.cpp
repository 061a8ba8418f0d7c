// The batch: the header names the columns, good records give their schedules in input order, bad
// records are named and skipped, on one thread or several; and the command line around it.
#include "loantab/command/batch.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "loantab/command/command.hpp"
#include "loantab/command/loan_csv.hpp"
#include "loantab/command/schedule_text.hpp"
#include "loantab/command/terms_text.hpp"
#include "tests/loantab/golden.hpp"

namespace loantab {
namespace {

struct BatchRun {
  std::string out;
  std::string err;
  int status = -1;
};

BatchRun runOn(const std::string& input, BatchOptions options = {}) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  BatchRun run;
  run.status = runBatch(in, out, err, options);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// The CSV rows of one good loan with its line number.
std::string rowsOf(const TermTexts& texts, std::size_t line) {
  return csvRows(std::get<LoanTerms>(termsFromTexts(texts)), line);
}

const std::string kHeader = "amount,rate,months,first\n";

TEST(BatchTest, BadRecordsAreNamedAndSkippedAndTheRestIsComplete) {
  const std::string longField(10000, '9');
  const std::string input = kHeader +
                            "1000,12,12,JUL 1995\n"      // 2
                            "1000,12\n"                  // 3: too few fields
                            "1000,12,twelve,JUL 1995\n"  // 4: text in a number field
                            "1000,12," +
                            longField + ",JUL 1995\n" +                            // 5
                            "1000,12,1" + std::string(1, '\0') + "2,JUL 1995\n" +  // 6
                            "\"1000\",\"7.5\",\"3\",\"DEC 1999\"\r\n"  // 7: quoted, CR LF
                            "\n"                                       // 8: empty, ignored
                            "1000,60,12,JUL 1995\n"     // 9: refused by the rate check
                            "500,9,2,\"JAN,1996\"\n"    // 10: the comma is in the item
                            "1000,12,12,JUL 1995,7\n"   // 11: a value beyond the header
                            ",,,\n"                     // 12: separators only, ignored
                            "  , \t,\"\",\n"            // 13: blanks only, ignored
                            "2000,6,2,\"MAR\n1996\"\n"  // 14-15: a quoted field spans lines
                            "3000,6,1,MAR 1996,,\n"     // 16: trailing empty fields
                            "\"1000,12,12,JUL 1995\n";  // 17: quote not closed at the end
  const BatchRun run = runOn(input);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, csvHeader(true) + rowsOf({"1000", "12", "12", "JUL 1995"}, 2) +
                         rowsOf({"1000", "7.5", "3", "DEC 1999"}, 7) +
                         rowsOf({"2000", "6", "2", "MAR 1996"}, 14) +
                         rowsOf({"3000", "6", "1", "MAR 1996"}, 16));
  EXPECT_EQ(run.err,
            "loantab: line 3: 2 fields, column 3 (months) is missing\n"
            "loantab: line 4: MONTHS 'twelve': MONTHS MUST BE MORE THAN 0\n"
            "loantab: line 5: the line is longer than 4096 characters\n"
            "loantab: line 6: a NUL byte in the line\n"
            "loantab: line 9: RATE '60': MAXIMUM ALLOWED APR IS 50\n"
            "loantab: line 10: FIRST-PAYMENT 'JAN,1996': Redo from start\n"
            "loantab: line 11: 5 fields, the header has 4 columns\n"
            "loantab: line 17: a quoted field is not closed\n");
}

TEST(BatchTest, ColumnsAreFoundByTheirNamesInTheHeader) {
  const std::string loans = "1000,12,12,JUL 1995\n2000,6,3,DEC 2000\n";
  const BatchRun plain = runOn(kHeader + loans);
  ASSERT_EQ(plain.status, 0);
  // The same loans with the columns in another order, names in any case with blanks around them,
  // columns of other things, a quoted name, and a byte order mark before the header.
  const BatchRun shuffled = runOn(
      "\xEF\xBB\xBF"
      "\"Note\", FIRST ,\"Months\",rate,AMOUNT,\n"
      "a,JUL 1995,12,12,1000,x\n"
      ",DEC 2000,3,6,2000\n");
  EXPECT_EQ(shuffled.err, "");
  EXPECT_EQ(shuffled.status, 0);
  EXPECT_EQ(shuffled.out, plain.out);
}

TEST(BatchTest, ASpreadsheetsCsvIsReadWhole) {
  // fixtures/spreadsheet_loans.csv is the spreadsheet spreadsheet_loans.gnumeric as gnumeric's
  // ssconvert exports it: a column of names with commas and quotes, an empty column, a note
  // that spans two lines, every row as wide as the sheet, an empty row and a row of a note only.
  const BatchRun run = runOn(testing::fixture("spreadsheet_loans.csv"));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, csvHeader(true) + rowsOf({"1000", "12", "12", "JUL 1995"}, 2) +
                         rowsOf({"2000", "7.5", "3", "DEC 2000"}, 4) +
                         rowsOf({"500", "6", "2", "JAN 2001"}, 6) +  // jül 2001
                         rowsOf({"1234567", "12", "2", "JUL 1995"}, 8));
  EXPECT_EQ(run.err,
            "loantab: line 7: FIRST-PAYMENT 'Jü 1995': a month and year of 8 characters is "
            "needed, as JUL 1995\n");
}

TEST(BatchTest, AFirstLineThatIsNotTheHeaderIsRefusedWithNothingWritten) {
  struct Case {
    std::string input;
    const char* err;
  };
  const Case cases[] = {
      {"1000,12,2,JUL 1995\n2000,12,1,JUL 1995\n",
       "not a header line: it must name the columns amount, rate, months and first (missing: "
       "amount, rate, months and first)"},
      {"amount,rate,month,first payment\n1000,12,2,JUL 1995\n",
       "not a header line: it must name the columns amount, rate, months and first (missing: "
       "months and first)"},
      {"amount,rate,months,first,Rate\n", "the column rate is named twice"},
      {"\namount,rate,months,first\n1000,12,2,JUL 1995\n",
       "not a header line: it must name the columns amount, rate, months and first (missing: "
       "amount, rate, months and first)"},
      {"amount,rate,months,\"first\n", "a quoted field is not closed"},
      {"amount,rate,months,first" + std::string(5000, ' ') + "\n1000,12,2,JUL 1995\n",
       "the line is longer than 4096 characters"},
      {"", "no header line: the input is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.substr(0, 40));
    for (const BatchFormat format : {BatchFormat::csv, BatchFormat::json}) {
      const BatchRun run = runOn(c.input, {format});
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "loantab: line 1: " + std::string(c.err) + "\n");
    }
  }
}

// An endless input: the header, if any, then one byte over and over, counting what is read.
class EndlessInput final : public std::streambuf {
 public:
  EndlessInput(std::string start, char fill) : start_(std::move(start)), fill_(fill) {
    setg(start_.data(), start_.data(), start_.data() + start_.size());
  }
  std::size_t served() const { return served_ + static_cast<std::size_t>(gptr() - eback()); }

 protected:
  int underflow() override {
    served_ += static_cast<std::size_t>(gptr() - eback());
    block_.assign(4096, fill_);
    setg(block_.data(), block_.data(), block_.data() + block_.size());
    return static_cast<unsigned char>(fill_);
  }

 private:
  std::string start_;
  std::string block_;
  char fill_;
  std::size_t served_ = 0;
};

// Ends the run with an exception as soon as the text it is given holds `awaited`.
class StopOnText final : public std::streambuf {
 public:
  struct Seen {};
  explicit StopOnText(std::string awaited) : awaited_(std::move(awaited)) {}
  std::string text;

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    text.append(s, static_cast<std::size_t>(n));
    if (text.find(awaited_) != std::string::npos) throw Seen{};
    return n;
  }
  int overflow(int c) override {
    const char byte = static_cast<char>(c);
    xsputn(&byte, 1);
    return c;
  }

 private:
  std::string awaited_;
};

TEST(BatchTest, AnEndlessLineIsRefusedAsSoonAsItPassesTheLimit) {
  // No header line ever ends: the batch is refused at once, not read for ever.
  const struct {
    char fill;
    const char* err;
  } headers[] = {{'\0', "a NUL byte in the line"},  // /dev/zero
                 {'a', "the line is longer than 4096 characters"}};
  for (const auto& [fill, fault] : headers) {
    EndlessInput source("", fill);
    std::istream in(&source);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runBatch(in, out, err, {}), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "loantab: line 1: " + std::string(fault) + "\n");
    EXPECT_LE(source.served(), kMaxLineBytes + 4096);
  }
  // A loan's line that never ends: its refusal and the rows before it are written at once, while
  // the rest of the line is still being read.
  for (const unsigned jobs : {1u, 3u}) {
    SCOPED_TRACE(jobs);
    EndlessInput source(kHeader + "1000,12,2,JUL 1995\n", '7');
    std::istream in(&source);
    std::ostringstream out;
    StopOnText seen("line 3: the line is longer than 4096 characters");
    std::ostream err(&seen);
    err.exceptions(std::ios::badbit);
    EXPECT_THROW(runBatch(in, out, err, {BatchFormat::csv, jobs}), StopOnText::Seen);
    EXPECT_EQ(out.str(), csvHeader(true) + rowsOf({"1000", "12", "2", "JUL 1995"}, 2));
    EXPECT_LE(source.served(), kHeader.size() + 20 + kMaxLineBytes + 4096);
  }
}

TEST(LoanCsvTest, RecordsAsRfc4180HasThem) {
  struct Case {
    const char* input;
    std::vector<std::string> fields;
    const char* fault;
    std::size_t nextLine;  // the line the record after it begins on
  };
  const Case cases[] = {
      {"a,b,,d\nz", {"a", "b", "", "d"}, "", 2},
      {"\"a,b\",\"say \"\"hi\"\"\",c\r\nz", {"a,b", "say \"hi\"", "c"}, "", 2},
      {"a,\n", {"a", ""}, "", 2},
      {"a\rb,c\r\n", {"a\rb", "c"}, "", 2},  // only a CR before the LF ends the line
      {"\"a\nb\r\nc\",d\nz", {"a\nb\r\nc", "d"}, "", 4},
      {"\"a\"b,c\nz", {}, "text after a closing quote", 2},
      {"a\"b\nz", {}, "a quote inside a field that does not start with one", 2},
      {"\"a\n\"b\"\nz", {}, "text after a closing quote", 3},
      {"\"abc\nd", {}, "a quoted field is not closed", 3},
      // A byte order mark at the start is no part of the first field; what only begins like one is.
      {"\xEF\xBB\xBF\"a\",b\nz", {"a", "b"}, "", 2},
      {"\xEF\xBB"
       "a,b\nz",
       {"\xEF\xBB"
        "a",
        "b"},
       "",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::istringstream in(c.input);
    LoanCsvReader reader(in);
    const std::optional<CsvRecord> record = reader.nextRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->number, 1u);
    EXPECT_EQ(record->fault, c.fault);
    EXPECT_EQ(record->fields, c.fields);
    const std::optional<CsvRecord> after = reader.nextRecord();
    ASSERT_EQ(after.has_value(), std::string_view(c.input).ends_with('z'));
    if (after) {
      EXPECT_EQ(after->number, c.nextLine);
    }
  }
}

TEST(LoanCsvTest, AQuotedFieldLeftOpenIsBoundedAndNamesItsFirstLine) {
  std::string input = kHeader + "1000,12,\"12\n";
  for (int i = 0; i < 500; ++i) input += "1000,12,12,JUL 1995\n";
  const BatchRun run = runOn(input);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(
      run.err.starts_with("loantab: line 2: a quoted field is not closed within 4096 characters\n"))
      << run.err;
}

struct CommandRun {
  std::string out;
  std::string err;
  int status = -1;
};

CommandRun command(std::vector<const char*> arguments) {
  const console::CommandLineAnswer answer = console::answerCommandLine(commandLine(), arguments);
  CommandRun run;
  if (!answer.arguments) {
    run.err = answer.err;
    run.status = answer.status;
    return run;
  }
  std::ostringstream out;
  std::ostringstream err;
  console::CommandIo io{out, err};
  run.status = runCommand(*answer.arguments, io);
  run.out = out.str();
  run.err = err.str();
  return run;
}

TEST(LoantabCommandTest, ArgumentsThatAreNotASchedule) {
  struct Case {
    std::vector<const char*> arguments;
    const char* err;
  };
  const Case cases[] = {
      {{"--batch", "/nonexistent/loans.csv"},
       "loantab: cannot read '/nonexistent/loans.csv': No such file or directory\n"},
      {{"--batch", "/"}, "loantab: cannot read '/': Is a directory\n"},
      {{"--batch", "-", "--format", "print"},
       "loantab: option --format takes csv or json with --batch\n"
       "Try 'loantab --help' for more information.\n"},
      {{"--batch", "-", "--jobs", "many"},
       "loantab: option --jobs takes a whole number from 0 to 1024, not 'many'\n"
       "Try 'loantab --help' for more information.\n"},
      {{"--batch", "-", "--encoding", "utf8"},
       "loantab: option --encoding does not go with --batch\n"
       "Try 'loantab --help' for more information.\n"},
      {{"1000", "12", "12"},
       "loantab: missing FIRST-PAYMENT\nTry 'loantab --help' for more information.\n"},
      {{"1000", "-12", "12", "JUL 1995"}, "loantab: RATE '-12': RATE CANNOT BE NEGATIVE\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const CommandRun run = command(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
}

TEST(LoantabCommandTest, TypedFiguresCountCharactersAsThePromptsDo) {
  // 'jül 1995' is 8 characters and taken (a month name that is none is January, as at the
  // prompt); 'Jü 1995' is 7 and refused; '1234567ü' is an amount of 8 characters, 1234567.
  const CommandRun jul = command({"--format", "csv", "1000", "12", "2", "jül 1995"});
  EXPECT_EQ(jul.status, 0);
  EXPECT_EQ(jul.out, command({"--format", "csv", "1000", "12", "2", "JAN 1995"}).out);
  const CommandRun ju = command({"1000", "12", "2", "Jü 1995"});
  EXPECT_EQ(ju.status, 2);
  EXPECT_EQ(ju.err,
            "loantab: FIRST-PAYMENT 'Jü 1995': a month and year of 8 characters is needed, as JUL "
            "1995\n");
  const CommandRun amount = command({"--format", "json", "1234567ü", "12", "2", "JUL 1995"});
  EXPECT_EQ(amount.status, 0);
  EXPECT_EQ(amount.out, command({"--format", "json", "1234567", "12", "2", "JUL 1995"}).out);

  const BatchRun batch =
      runOn(kHeader + "1000,12,2,jül 1995\n1000,12,2,Jü 1995\n1234567ü,12,2,JUL 1995\n");
  EXPECT_EQ(batch.status, 1);
  EXPECT_EQ(batch.out, csvHeader(true) + rowsOf({"1000", "12", "2", "JAN 1995"}, 2) +
                           rowsOf({"1234567", "12", "2", "JUL 1995"}, 4));
  EXPECT_EQ(batch.err,
            "loantab: line 3: FIRST-PAYMENT 'Jü 1995': a month and year of 8 characters is "
            "needed, as JUL 1995\n");
}

TEST(LoantabCommandTest, PrintIsUtf8UnlessAskedOrAPrinterDevice) {
  const LoanTerms terms = std::get<LoanTerms>(termsFromTexts({"1000", "12", "12", "JUL 1995"}));
  const std::string bytes = printedBytes(terms);
  EXPECT_EQ(command({"1000", "12", "12", "JUL 1995"}).out, printedUtf8(bytes));
  EXPECT_EQ(command({"--encoding", "cp437", "1000", "12", "12", "JUL 1995"}).out, bytes);

  std::ostringstream out;
  std::ostringstream err;
  console::CommandIo device{out, err, console::OutputKind::device};
  const auto answer = console::answerCommandLine(
      commandLine(), std::vector<const char*>{"1000", "12", "12", "JUL 1995"});
  EXPECT_EQ(runCommand(*answer.arguments, device), 0);
  EXPECT_EQ(out.str(), bytes);
}

}  // namespace
}  // namespace loantab
