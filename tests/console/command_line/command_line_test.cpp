/*
 * Pins how a command line is sorted into one of four outcomes: run the program, show help or
 * version, hand over parsed arguments, or refuse with a usage error. A ProgramText describes the
 * program's options and its forms, each form with a key, its operands and the options it accepts.
 * answerCommandLine reads the arguments against that description and returns the outcome as data,
 * so the tests compare fields and strings. kDemo has neither options nor forms, while kForms and
 * kFlagged have a second form that an option selects. runCommandLine, which calls the program and
 * writes to the real stderr, is tested once.
 */
#include "console/command_line/command_line.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace console {
namespace {

const ProgramText kDemo{"demo", "Does one thing.\n"};

// A program with two forms: two operands with --format, or --batch FILE with --jobs, where
// --format takes json only.
const ProgramText kForms{"forms",
                         "Does two things.\n",
                         {{"format", "text|json", true, "how"},
                          {"batch", "FILE", false, "a file"},
                          {"jobs", "N", false, "threads"}},
                         {{"", {"AMOUNT", "MONTHS"}, {"format"}},
                          {"batch", {}, {"batch", "format", "jobs"}, {{"format", "json"}}}},
                         "Forms help.\n"};

// For kDemo only; the tests with forms call answerCommandLine directly with their own ProgramText.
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
  // With no options and no forms in kDemo, the usage has just the bare call and the help and
  // version line, and the option list just those two entries.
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
  EXPECT_EQ(a.out, "demo (" LW_PACKAGE_NAME ") " LW_VERSION "\n");
  EXPECT_EQ(a.err, "");
}

TEST(CommandLineTest, EveryOtherArgumentIsAUsageErrorOnStderr) {
  struct Case {
    std::vector<const char*> arguments;
    const char* firstLine;
  };
  // The name before '=' is matched first, so '--help=1' is a known option with a value it does not
  // take, while '--hel' is unknown. After '--' even '--help' is an operand, and kDemo has no form
  // that takes one. In the row '--bad' '--help' the unknown option is reported although help is
  // asked for later.
  const Case cases[] = {
      {{"--hel"}, "demo: unknown option '--hel'"},  // no abbreviations
      {{"-h"}, "demo: unknown option '-h'"},
      {{"--HELP"}, "demo: unknown option '--HELP'"},
      {{"--help=1"}, "demo: option --help takes no value"},
      {{"--"}, "demo: unknown option '--'"},
      {{"-"}, "demo: unexpected argument '-'"},
      {{""}, "demo: unexpected argument ''"},
      {{"10000"}, "demo: unexpected argument '10000'"},
      {{"x", "y"}, "demo: unexpected argument 'x'"},  // the first bad one is named
      {{"--bad", "--help"}, "demo: unknown option '--bad'"},
      {{"--", "--help"}, "demo: unexpected argument '--help'"},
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

TEST(CommandLineTest, HelpAndVersionActInTheOrderGivenTheFirstWinning) {
  // The cases below hold references to these two strings, so they must be named variables that
  // outlive the loop, not temporaries.
  const std::string help = answer({"--help"}).out;
  const std::string version = answer({"--version"}).out;
  const struct {
    std::vector<const char*> arguments;
    const std::string& out;
  } cases[] = {
      {{"--version", "--help"}, version},
      {{"--help", "--version"}, help},
      {{"--help", "x"}, help},
      {{"x", "--version", "--bad"}, version},
  };
  // In the last case the operand 'x' does not fit and '--bad' is unknown, yet the version is
  // shown: an operand is not judged before the options after it are read, and '--version' ends the
  // reading before '--bad' is reached.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const CommandLineAnswer a = answer(c.arguments);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.err, "");
    EXPECT_EQ(a.out, c.out);
  }
  // With forms too, wherever they stand among the options and operands.
  const auto forms = [](std::vector<const char*> arguments) {
    // The lambda returns a string by value, so the text outlives the temporary answer it is taken
    // from.
    return answerCommandLine(kForms, arguments).out;
  };
  // Without '--help' this line would be refused for its missing MONTHS; help wins before the
  // operands are counted.
  EXPECT_EQ(forms({"1", "--format", "json", "--help"}), forms({"--help"}));
  EXPECT_EQ(forms({"--batch", "f", "--version", "--help"}), forms({"--version"}));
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
  // The capture must be started before the call and taken back after it, as GoogleTest allows one
  // stderr capture at a time.
  testing::internal::CaptureStderr();
  EXPECT_EQ(runCommandLine(kDemo, 2, bad, program), kUsageStatus);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "demo: unknown option '--bad'\nTry 'demo --help' for more information.\n");
  EXPECT_EQ(runs, 1);
}

TEST(CommandLineFormsTest, HelpShowsEveryForm) {
  // The option that selects a form stands without brackets, the form's other options in brackets,
  // then its operands. The batch form shows '--format json' because it narrows that option, while
  // the list below keeps the full 'text|json'. The descriptions line up two blanks after the
  // longest entry, '--format text|json'.
  EXPECT_EQ(answerCommandLine(kForms, std::vector<const char*>{"--help"}).out,
            "Usage: forms\n"
            "       forms [--format text|json] AMOUNT MONTHS\n"
            "       forms --batch FILE [--format json] [--jobs N]\n"
            "       forms --help | --version\n"
            "Does two things.\n"
            "\n"
            "Forms help.\n"
            "\n"
            "  --format text|json  how\n"
            "  --batch FILE        a file\n"
            "  --jobs N            threads\n"
            "  --help              show this help and exit\n"
            "  --version           show the version and exit\n"
            "\n"
            "With no argument forms starts on the terminal.\n"
            "See forms(1).\n");
}

TEST(CommandLineFormsTest, ArgumentsThatFitAForm) {
  struct Case {
    std::vector<const char*> arguments;
    std::vector<std::string> operands;
    std::map<std::string, std::string, std::less<>> options;
    const char* key;
  };
  // An empty key is the form that no option selects. In the last row '--jobs' comes before
  // '--batch' and is still accepted, so an option is checked against its form only once the form
  // is known. A lone '-' is taken as the value of '--batch', although it starts like an option.
  const Case cases[] = {
      {{"1000", "12"}, {"1000", "12"}, {}, ""},
      {{"--format", "json", "1000", "12"}, {"1000", "12"}, {{"format", "json"}}, ""},
      {{"1000", "--format=text", "12"}, {"1000", "12"}, {{"format", "text"}}, ""},
      {{"-1000", "-.5"}, {"-1000", "-.5"}, {}, ""},            // negative figures are operands
      {{"--", "-x", "--format"}, {"-x", "--format"}, {}, ""},  // -- ends the options
      {{"--batch", "-", "--jobs", "4"}, {}, {{"batch", "-"}, {"jobs", "4"}}, "batch"},
      {{"--jobs", "4", "--batch=a.csv"}, {}, {{"batch", "a.csv"}, {"jobs", "4"}}, "batch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const CommandLineAnswer a = answerCommandLine(kForms, c.arguments);
    // The lines below read through a.arguments, so the test must stop here when it is empty; a.err
    // then tells why the line was refused.
    ASSERT_TRUE(a.arguments) << a.err;
    EXPECT_FALSE(a.runProgram);
    EXPECT_EQ(a.arguments->operands, c.operands);
    EXPECT_EQ(a.arguments->options, c.options);
    EXPECT_EQ(a.arguments->form->key, c.key);
  }
}

TEST(CommandLineFormsTest, ARepeatableOptionKeepsEveryValueInOrder) {
  // The fifth field, true for 'extra', lets the option repeat; 'format' leaves it out and may be
  // given once.
  const ProgramText program{
      "extras",
      "Takes extras.\n",
      {{"extra", "AMOUNT", false, "an extra", true}, {"format", "text|json", true, "how"}},
      {{"", {"AMOUNT"}, {"extra", "format"}}}};
  const CommandLineAnswer a = answerCommandLine(
      program, std::vector<const char*>{"--extra", "5", "1000", "--extra=7@2", "--extra", "5"});
  ASSERT_TRUE(a.arguments) << a.err;
  // Both ways of writing a value, '--extra 5' and '--extra=7@2', land in one list. The equal
  // values are both kept, and '7@2' stays plain text that is not taken apart here.
  EXPECT_EQ(a.arguments->values("extra"), (std::vector<std::string>{"5", "7@2", "5"}));
  EXPECT_EQ(a.arguments->option("extra"), "5");
  // An option the form accepts but the user did not give has an empty list of values.
  EXPECT_TRUE(a.arguments->values("format").empty());
  // A switch takes no value.
  const ProgramText switches{
      "switches", "Takes a switch.\n", {{"both", "", false, "both"}}, {{"", {"AMOUNT"}, {"both"}}}};
  // The argument after a switch is not its value: 1000 must end up among the operands, or the form
  // would lack its AMOUNT.
  const CommandLineAnswer on =
      answerCommandLine(switches, std::vector<const char*>{"--both", "1000"});
  ASSERT_TRUE(on.arguments) << on.err;
  EXPECT_EQ(on.arguments->option("both"), "");
  EXPECT_EQ(on.arguments->operands, std::vector<std::string>{"1000"});
  EXPECT_EQ(answerCommandLine(switches, std::vector<const char*>{"--both=yes", "1"}).err,
            "switches: option --both takes no value\nTry 'switches --help' for more "
            "information.\n");
  // An option that does not repeat is still refused the second time.
  EXPECT_EQ(answerCommandLine(program, std::vector<const char*>{"--format", "text", "--extra", "1",
                                                                "--format", "json", "1000"})
                .err,
            "extras: option --format is given twice\nTry 'extras --help' for more information.\n");
}

TEST(CommandLineFormsTest, ArgumentsThatFitNoForm) {
  struct Case {
    std::vector<const char*> arguments;
    const char* firstLine;
  };
  // The checks depend on the form. '--jobs' without '--batch' leaves the form with two operands,
  // which does not list it, so the message names the option it belongs with. 'text' is a valid
  // format in general but not with '--batch', and that form takes no operands, so the '1' after
  // the file is refused. A value quoted in a message has its control characters escaped just like
  // an argument.
  const Case cases[] = {
      {{"1000"}, "forms: missing MONTHS"},
      {{"1000", "12", "3"}, "forms: unexpected argument '3'"},
      {{"--verbose", "1", "2"}, "forms: unknown option '--verbose'"},
      {{"-x", "1", "2"}, "forms: unknown option '-x'"},
      {{"--form=json", "1", "2"}, "forms: unknown option '--form=json'"},  // no abbreviations
      {{"1", "2", "--format"}, "forms: option --format needs a value: text|json"},
      {{"--format", "csv", "1", "2"}, "forms: option --format takes text or json, not 'csv'"},
      {{"--format", "text", "--format=json", "1", "2"}, "forms: option --format is given twice"},
      {{"--jobs", "2", "1", "2"}, "forms: option --jobs goes only with --batch"},
      {{"--batch", "f", "1"}, "forms: unexpected argument '1'"},
      {{"--batch", "f", "--format", "text"}, "forms: option --format takes json with --batch"},
      {{"1", "2", "--version=1"}, "forms: option --version takes no value"},
      {{"--format", "\x1b[2J", "1", "2"},
       "forms: option --format takes text or json, not '\\x1b[2J'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstLine);
    const CommandLineAnswer a = answerCommandLine(kForms, c.arguments);
    // A refused line hands over no arguments at all, so a caller cannot go on with half of them.
    EXPECT_FALSE(a.arguments);
    EXPECT_EQ(a.status, kUsageStatus);
    EXPECT_EQ(a.out, "");
    EXPECT_EQ(a.err, std::string(c.firstLine) + "\nTry 'forms --help' for more information.\n");
  }
}

// A form selected by an option that takes no value.
const ProgramText kFlagged{"flagged",
                           "Does it exactly.\n",
                           {{"exact", "", false, "exactly"}, {"digits", "N", false, "how many"}},
                           {{"", {"AMOUNT"}, {}}, {"exact", {"AMOUNT"}, {"exact", "digits"}}}};

TEST(CommandLineFormsTest, AnOptionWithoutAValue) {
  const std::string help = answerCommandLine(kFlagged, std::vector<const char*>{"--help"}).out;
  // The line ends and the indent around the text pin the whole usage line. '--exact' selects the
  // form and so has no brackets, and it has no value name after it.
  EXPECT_NE(help.find("\n       flagged --exact [--digits N] AMOUNT\n"), std::string::npos) << help;
  // Five blanks follow because the longest entry, '--digits N', has 10 characters: the
  // descriptions start 12 after the dashes, and '--exact' takes 7 of them.
  EXPECT_NE(help.find("\n  --exact     exactly\n"), std::string::npos) << help;

  // The operand stands right after '--exact' on purpose: if the option took a value, 12 would be
  // lost as the AMOUNT. '--digits' is accepted after the operand because '--exact' has selected
  // the form that lists it.
  const CommandLineAnswer taken =
      answerCommandLine(kFlagged, std::vector<const char*>{"--exact", "12", "--digits", "3"});
  ASSERT_TRUE(taken.arguments) << taken.err;
  EXPECT_EQ(taken.arguments->form->key, "exact");
  EXPECT_EQ(taken.arguments->operands, std::vector<std::string>{"12"});
  EXPECT_EQ(taken.arguments->option("exact"), "");

  const CommandLineAnswer refused =
      answerCommandLine(kFlagged, std::vector<const char*>{"--exact=yes", "12"});
  // Just the first line is compared here; the hint that follows it is covered by the tests above.
  EXPECT_EQ(refused.status, kUsageStatus);
  EXPECT_EQ(refused.err.substr(0, refused.err.find('\n')),
            "flagged: option --exact takes no value");
}

}  // namespace
}  // namespace console
