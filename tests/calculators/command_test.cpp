// The calculators with arguments: the results the screens show, and the same refusals.
#include "calculators/aprseek/command.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "calculators/prepayr/command.hpp"
#include "calculators/quikpmt/command.hpp"

namespace {

// Ties a calculator's command line description to the function that runs it, so one table can
// drive the different programs through the same two calls.
struct Program {
  const console::ProgramText& (*text)();
  int (*run)(const console::Arguments&, console::CommandIo&);
};

const Program kQuikpmt{quikpmt::commandLine, quikpmt::runCommand};
const Program kAprseek{aprseek::commandLine, aprseek::runCommand};
const Program kPrepayr{prepayr::commandLine, prepayr::runCommand};

// The arguments leave out the program's own name. In the rows below, status 0 goes with text on
// out alone and status 2 with text on err alone. APRSEEK's "too small" and "out of range" replies
// are answers, not refusals, so they come with status 0.
struct Case {
  const Program* program;
  std::vector<const char*> arguments;
  int status;
  const char* out;
  const char* err;
};

// Each row has to get past answerCommandLine, so the refusals listed here come from runCommand
// judging the operands, not from the parsing of options. A 0 is treated differently by program:
// QUIKPMT refuses it as an amount, while APRSEEK computes with it.
TEST(CalculatorCommandTest, ResultsAndRefusals) {
  const Case cases[] = {
      {&kQuikpmt, {"10000", "36", "12"}, 0, "332.14\n1957.04\n", ""},
      {&kQuikpmt, {"1200", "12", "10"}, 0, "105.5\n66\n", ""},  // no trailing zeros, as shown
      {&kQuikpmt,
       {"--format", "json", "1000", "48", "18"},
       0,
       "{\"payment\":29.38,\"interest\":410.24}\n",
       ""},
      {&kQuikpmt,
       {"0", "12", "10"},
       2,
       "",
       "quikpmt: AMOUNT '0': a figure other than 0 is needed\n"},
      {&kQuikpmt,
       {"1000", "q", "10"},
       2,
       "",
       "quikpmt: MONTHS 'q': a figure other than 0 is needed\n"},
      {&kQuikpmt, {"1000", "12", "Q"}, 2, "", "quikpmt: RATE 'Q': a figure is needed\n"},
      {&kQuikpmt, {"1,000", "12", "10"}, 2, "", "quikpmt: AMOUNT '1,000': Redo from start\n"},
      {&kQuikpmt,
       {"1000", "12", "-1200"},
       2,
       "",
       "quikpmt: NO PAYMENT CAN BE FIGURED FOR THESE TERMS\n"},
      {&kAprseek, {"5000", "100", "60"}, 0, "7.42\n", ""},
      {&kAprseek, {"1200", "100", "12"}, 0, "0.00\n", ""},
      {&kAprseek, {"--format=json", "10000", "332.14", "36"}, 0, "{\"rate\":12.00}\n", ""},
      {&kAprseek,
       {"1000", "10", "12"},
       0,
       "MONTHLY PAYMENT TOO SMALL TO PAY OFF LOAN IN 12 MONTHS.\n",
       ""},
      {&kAprseek,
       {"--format", "json", "1000", "2000", "1"},
       0,
       "{\"rate\":null,\"answer\":\"OUT OF RANGE. APR GREATER THAN 50%\"}\n",
       ""},
      {&kAprseek,
       {"0", "10", "12"},
       0,
       "OUT OF RANGE. APR GREATER THAN 50%\n",
       ""},  // 0 is an entry
      {&kAprseek, {"1000", "Q", "12"}, 2, "", "aprseek: PAYMENT 'Q': a figure is needed\n"},
      {&kAprseek, {"", "", ""}, 2, "", "aprseek: RATE CANNOT BE FOUND FOR THESE ENTRIES\n"},
      {&kPrepayr, {"12", "3"}, 0, "57.69\n", ""},
      {&kPrepayr, {"--format", "json", "24", "6"}, 0, "{\"percent\":57}\n", ""},
      {&kPrepayr, {"12", "0"}, 0, "100\n", ""},
      {&kPrepayr, {"0", "3"}, 2, "", "prepayr: NUMBER OF PAYMENTS MUST BE AT LEAST 1\n"},
      {&kPrepayr, {"16777216", "3"}, 2, "", "prepayr: ENTRIES TOO LARGE TO COMPUTE\n"},
      {&kPrepayr, {"Q", "3"}, 2, "", "prepayr: PAYMENTS 'Q': a figure is needed\n"},
  };
  for (const Case& c : cases) {
    // A failure is labelled with the program and its last argument. Calling back() requires that
    // no row has an empty argument list.
    SCOPED_TRACE(std::string(c.program->text().name) + " " + c.arguments.back());
    const console::CommandLineAnswer answer =
        console::answerCommandLine(c.program->text(), c.arguments);
    // The optional is dereferenced below, so a row turned away by the parser must end the test
    // here, with the parser's own message.
    ASSERT_TRUE(answer.arguments) << answer.err;
    // Fresh streams for each row keep one row's output out of the next comparison.
    std::ostringstream out;
    std::ostringstream err;
    console::CommandIo io{out, err};
    EXPECT_EQ(c.program->run(*answer.arguments, io), c.status);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
  }
}

TEST(CalculatorCommandTest, NegativeFiguresAreOperandsNotOptions) {
  const console::CommandLineAnswer answer = console::answerCommandLine(
      quikpmt::commandLine(), std::vector<const char*>{"-1000", "12", "10"});
  ASSERT_TRUE(answer.arguments);
  std::ostringstream out;
  std::ostringstream err;
  console::CommandIo io{out, err};
  EXPECT_EQ(quikpmt::runCommand(*answer.arguments, io), 0);
  EXPECT_EQ(out.str(), "-87.92\n-55.04\n");
}

}  // namespace
