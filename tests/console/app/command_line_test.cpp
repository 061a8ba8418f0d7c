/*
 * Pins what a program with no options of its own does with its arguments: run, print its help or
 * version, or refuse them. The tests up to the last one go through answerCommandLine, which hands
 * back its decision as a flag, a status and the texts for stdout and stderr, so plain comparisons
 * are enough. The last test goes through runCommandLine with a real argc and argv, and checks the
 * exit status, the bytes on stderr and how often the program was called.
 */
#include "console/app/command_line.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace console {
namespace {

const ProgramText kDemo{"demo", "Does one thing.\n"};

// The list holds the arguments after the program's name, unlike the argv given to runCommandLine,
// so an empty list stands for a bare call.
CommandLineAnswer answer(std::vector<const char*> arguments) {
  return answerCommandLine(kDemo, arguments);
}

TEST(CommandLineTest, NoArgumentRunsTheProgram) {
  const CommandLineAnswer a = answer({});
  EXPECT_TRUE(a.runProgram);
  EXPECT_EQ(a.out, "");
  EXPECT_EQ(a.err, "");
}

TEST(CommandLineTest, HelpGoesToStdoutWithTheProgramsOwnText) {
  const CommandLineAnswer a = answer({"--help"});
  EXPECT_FALSE(a.runProgram);
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.err, "");
  EXPECT_EQ(a.out,
            "Usage: demo\n"
            "       demo --help | --version\n"
            "Does one thing.\n"
            "\n"
            "  --help     show this help and exit\n"
            "  --version  show the version and exit\n"
            "\n"
            "With no argument demo starts on the terminal.\n"
            "See demo(1).\n");
}

TEST(CommandLineTest, VersionNamesTheProgramThePackageAndTheBuildsVersion) {
  const CommandLineAnswer a = answer({"--version"});
  EXPECT_FALSE(a.runProgram);
  EXPECT_EQ(a.status, 0);
  // The literals are joined at compile time, so the build must define LW_PACKAGE_NAME and
  // LW_VERSION as string literals.
  EXPECT_EQ(a.out, "demo (" LW_PACKAGE_NAME ") " LW_VERSION "\n");
  EXPECT_EQ(a.err, "");
}

TEST(CommandLineTest, EveryOtherArgumentIsAUsageErrorOnStderr) {
  struct Case {
    std::vector<const char*> arguments;
    const char* firstLine;
  };
  // A leading '-' makes an unknown option, but '-' alone and the empty string count as unexpected
  // arguments. The two UTF-8 bytes in the last row come back as they are, while the control bytes
  // above it turn into \x and two hex digits.
  const Case cases[] = {
      {{"--hel"}, "demo: unknown option '--hel'"},          // no abbreviations
      {{"-h"}, "demo: unknown option '-h'"},
      {{"--HELP"}, "demo: unknown option '--HELP'"},
      {{"--help=1"}, "demo: unknown option '--help=1'"},
      {{"--"}, "demo: unknown option '--'"},
      {{"-"}, "demo: unexpected argument '-'"},
      {{""}, "demo: unexpected argument ''"},
      {{"10000"}, "demo: unexpected argument '10000'"},
      {{"--help", "x"}, "demo: unexpected argument 'x'"},   // one argument at most
      {{"--version", "--help"}, "demo: unknown option '--help'"},
      {{"x", "--help"}, "demo: unexpected argument 'x'"},   // the first bad one is named
      // Control characters cannot reach the terminal: an escape sequence is shown, not obeyed.
      {{"\x1b[2J\r\n\x7f"}, "demo: unexpected argument '\\x1b[2J\\x0d\\x0a\\x7f'"},
      {{"pr\xc3\xaat"}, "demo: unexpected argument 'pr\xc3\xaat'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstLine);
    const CommandLineAnswer a = answer(c.arguments);
    EXPECT_FALSE(a.runProgram);
    EXPECT_EQ(a.status, kUsageStatus);
    EXPECT_EQ(a.out, "");
    EXPECT_EQ(a.err, std::string(c.firstLine) + "\nTry 'demo --help' for more information.\n");
  }
}

TEST(CommandLineTest, RunCommandLineRunsTheProgramOnlyWithoutArguments) {
  int runs = 0;
  const auto program = [&runs] {
    ++runs;
    return 42;
  };
  const char* alone[] = {"demo"};
  EXPECT_EQ(runCommandLine(kDemo, 1, alone, program), 42);
  const char* bad[] = {"demo", "--bad"};
  testing::internal::CaptureStderr();
  EXPECT_EQ(runCommandLine(kDemo, 2, bad, program), kUsageStatus);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "demo: unknown option '--bad'\nTry 'demo --help' for more information.\n");
  // Still 1 after both calls: the refused command line returned without entering the program.
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace console
