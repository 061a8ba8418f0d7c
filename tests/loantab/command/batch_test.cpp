// The batch: good lines give their schedules in input order, bad lines are named and skipped, on
// one thread or several; and the command line around it.
#include "loantab/command/batch.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "loantab/command/command.hpp"
#include "loantab/command/loan_csv.hpp"
#include "loantab/command/schedule_text.hpp"
#include "loantab/command/terms_text.hpp"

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

const std::string kHeader = "amount,rate,months,first payment\n";

TEST(BatchTest, BadLinesAreNamedAndSkippedAndTheRestIsComplete) {
  const std::string longField(10000, '9');
  const std::string input = kHeader +
                            "1000,12,12,JUL 1995\n"      // 2
                            "1000,12,12\n"               // 3: too few fields
                            "1000,12,twelve,JUL 1995\n"  // 4: text in a number field
                            "1000,12," +
                            longField + ",JUL 1995\n" +                            // 5
                            "1000,12,1" + std::string(1, '\0') + "2,JUL 1995\n" +  // 6
                            "\"1000\",\"7.5\",\"3\",\"DEC 1999\"\r\n"  // 7: quoted, CR LF
                            "\n"                                       // 8: empty, ignored
                            "1000,60,12,JUL 1995\n"    // 9: refused by the rate check
                            "\"1000,12,12,JUL 1995\n"  // 10: quote not closed
                            "500,9,2,\"JAN,1996\"\n";  // 11: the comma is in the item
  const BatchRun run = runOn(input);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, csvHeader(true) + rowsOf({"1000", "12", "12", "JUL 1995"}, 2) +
                         rowsOf({"1000", "7.5", "3", "DEC 1999"}, 7));
  EXPECT_EQ(run.err,
            "loantab: line 3: 3 fields, 4 are needed (amount, rate, months, first payment)\n"
            "loantab: line 4: MONTHS 'twelve': MONTHS MUST BE MORE THAN 0\n"
            "loantab: line 5: the line is longer than 4096 characters\n"
            "loantab: line 6: a NUL byte in the line\n"
            "loantab: line 9: RATE '60': MAXIMUM ALLOWED APR IS 50\n"
            "loantab: line 10: a quoted field is not closed on its line\n"
            "loantab: line 11: FIRST-PAYMENT 'JAN,1996': Redo from start\n");
}

TEST(BatchTest, ManyThreadsKeepTheInputOrder) {
  std::string input = kHeader;
  for (int i = 0; i < 200; ++i) {
    input += std::to_string(1000 + i) + "," + std::to_string(i % 13) + "," +
             std::to_string(1 + i % 40) + ",MAR 2001\n";
    if (i % 37 == 0) input += "1,2\n";
  }
  const BatchRun one = runOn(input);
  for (const unsigned jobs : {2u, 7u}) {
    SCOPED_TRACE(jobs);
    const BatchRun many = runOn(input, {BatchFormat::csv, jobs});
    EXPECT_EQ(many.out, one.out);
    EXPECT_EQ(many.err, one.err);
    EXPECT_EQ(many.status, 1);
  }
}

TEST(BatchTest, JsonLinesOneLoanALine) {
  const BatchRun run =
      runOn(kHeader + "1000,12,12,JUL 1995\n2000,10,3,DEC 2000\n", {BatchFormat::json});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(
      run.out,
      jsonSchedule(std::get<LoanTerms>(termsFromTexts({"1000", "12", "12", "JUL 1995"})), 2) +
          jsonSchedule(std::get<LoanTerms>(termsFromTexts({"2000", "10", "3", "DEC 2000"})), 3));
}

TEST(LoanCsvTest, FieldsAsRfc4180HasThem) {
  struct Case {
    const char* line;
    std::vector<std::string> fields;
    const char* fault;
  };
  const Case cases[] = {
      {"a,b,,d", {"a", "b", "", "d"}, ""},
      {"\"a,b\",\"say \"\"hi\"\"\",c", {"a,b", "say \"hi\"", "c"}, ""},
      {"a,", {"a", ""}, ""},
      {"\"a\"b,c", {}, "text after a closing quote"},
      {"a\"b", {}, "a quote inside a field that does not start with one"},
      {"\"abc", {}, "a quoted field is not closed on its line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const CsvLine line = splitCsvLine(c.line, 1);
    EXPECT_EQ(line.fault, c.fault);
    EXPECT_EQ(line.fields, line.fault.empty() ? c.fields : std::vector<std::string>{});
  }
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
