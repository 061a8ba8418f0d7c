// The loan terms entry: both screens, every refused reply with its message and the prompt it goes
// back to, the quit, the echo line and the date of the first payment.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "loantab/loan_terms.hpp"
#include "tests/loantab/scenario.hpp"

namespace loantab::testing {
namespace {

std::string promptRow(const std::string& promptAndReply) { return blanks(29) + promptAndReply; }

// Each prompt is padded to 21 characters, so after 29 blanks every reply starts at column 51,
// where the tests expect the cursor.
const std::string kAmountPrompt = "AMOUNT OF LOAN       ";
const std::string kRatePrompt = "ANNUAL INTEREST RATE ";
const std::string kMonthsPrompt = "TIME IN MONTHS       ";

// Adds the Enter that ends each reply; an empty string is then Enter alone.
void typeReplies(Scenario& s, const std::vector<std::string>& replies) {
  for (const std::string& reply : replies) s.host.press(reply + "\r");
}

// The rows of the view window as they must be: the named ones, every other row blank.
void expectWindow(const console::Snapshot& screen, std::vector<std::pair<int, std::string>> named) {
  std::vector<std::pair<int, std::string>> rows;
  // Rows 10 to 25 are the window. A row given in named outside that range is not checked at all,
  // and of two entries for one row the later counts.
  for (int row = 10; row <= 25; ++row) {
    std::string text;
    for (const auto& [r, t] : named) {
      if (r == row) text = t;
    }
    rows.emplace_back(row, text);
  }
  expectRows(screen, rows);
}

TEST(EntryTest, FirstScreenAsksTheThreeTermsInTurn) {
  Scenario s;
  s.host.press("S");
  typeReplies(s, {"150000", "7.5"});
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  expectWindow(s.screen(), {{11, promptRow(kAmountPrompt + "150000")},
                            {13, promptRow(kRatePrompt + "7.5")},
                            {15, promptRow(kMonthsPrompt)}});
  // The title box stays above the window.
  expectRows(s.screen(),
             {{4, blanks(8) + "║" + blanks(20) + "L E D G E R W R I G H T" + blanks(19) + "║"}});
  EXPECT_EQ(s.screen().rowAttrs(11), attrRow(0x5A));
  EXPECT_EQ(s.screen().cursorRow, 15);
  EXPECT_EQ(s.screen().cursorColumn, 51);
}

// Q at these prompts ends the program, so a stray Q taken as a reply would show at once: the run
// would finish instead of waiting at the rate prompt.
TEST(EntryTest, KeysTypedAheadNeverAnswerAPrompt) {
  Scenario s;
  s.host.press("S");
  s.host.type("Q\r");  // waiting as the amount prompt starts
  s.host.press("1000\r");
  s.host.type("Q\r");  // waiting as the rate prompt starts
  s.run();
  ASSERT_TRUE(waitingForKey(s.status)) << "a typed-ahead Q ended the program";
  expectWindow(s.screen(), {{11, promptRow(kAmountPrompt + "1000")}, {13, promptRow(kRatePrompt)}});
}

// The list would slip by one if an empty reply counted: 1000 must land in the amount and 12 in the
// rate, with the empty replies before them passed over.
TEST(EntryTest, EmptyRepliesAreAskedAgainInPlace) {
  Scenario s;
  s.host.press("S");
  typeReplies(s, {"", "1000", "", "12", "   "});  // blanks alone are no months
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  expectWindow(s.screen(), {{11, promptRow(kAmountPrompt + "1000")},
                            {13, promptRow(kRatePrompt + "12")},
                            {15, promptRow(kMonthsPrompt)}});
  EXPECT_EQ(s.screen().cursorRow, 15);
}

// One refused reply: what is typed up to it, the message expected on row 23 from the given column,
// and the prompt that follows.
struct RejectionCase {
  const char* name;
  std::vector<std::string> accepted;  // replies before the refused one
  std::string refused;
  std::string message;
  int column;
  int promptRow;  // the prompt asked next, alone in the window
  std::string prompt;
};

class RejectionTest : public ::testing::TestWithParam<RejectionCase> {};

TEST_P(RejectionTest, ShowsItsMessageThenOnlyThePromptItGoesBackTo) {
  const RejectionCase& c = GetParam();
  Scenario s;
  s.host.press("S");
  typeReplies(s, c.accepted);
  typeReplies(s, {c.refused});
  s.run();
  ASSERT_TRUE(waitingForKey(s.status)) << "the program ended";
  // The message is gone by the time the run ends, so it is looked for among the earlier screens; a
  // null result means it never appeared at that place.
  const console::Snapshot* shown = s.waitShowing(23, c.column, c.message);
  ASSERT_NE(shown, nullptr) << c.message << " not shown";
  expectRows(*shown, {{23, blanks(c.column - 1) + c.message}});
  // Replies taken earlier must have left the window too: after a refused rate, row 13 holds the
  // rate prompt and row 11, where 1000 stood, is blank.
  expectWindow(s.screen(), {{c.promptRow, promptRow(c.prompt)}});
  EXPECT_EQ(s.screen().cursorRow, c.promptRow);
  EXPECT_EQ(s.screen().cursorColumn, 51);
}

// The other cases go back to their own prompt, but TotalsBeyondSingles returns from the months to
// the amount. 9E37 fits a single, whose limit is about 3.4E38; at 12 percent over 600 months the
// payment is about 9.02E35, and 600 of them come to about 5.4E38, which does not fit.
INSTANTIATE_TEST_SUITE_P(
    Replies, RejectionTest,
    ::testing::Values(
        RejectionCase{"LongAmount", {}, "1,500,000", "AMOUNT TOO LARGE", 32, 11, kAmountPrompt},
        RejectionCase{"NineDigits", {}, "100000000", "AMOUNT TOO LARGE", 32, 11, kAmountPrompt},
        RejectionCase{
            "LeadingDollar", {}, "$150000", "NO COMMAS OR DOLLAR SIGNS", 32, 11, kAmountPrompt},
        RejectionCase{"Comma", {}, "150,000", "NO COMMAS OR DOLLAR SIGNS", 32, 11, kAmountPrompt},
        RejectionCase{"AmountBeyondSingles", {}, "1E40", "AMOUNT TOO LARGE", 32, 11, kAmountPrompt},
        RejectionCase{
            "RateAbove50", {"1000"}, "50.01", "MAXIMUM ALLOWED APR IS 50", 32, 13, kRatePrompt},
        RejectionCase{"RateBeyondSingles",
                      {"1000"},
                      "1E40",
                      "MAXIMUM ALLOWED APR IS 50",
                      32,
                      13,
                      kRatePrompt},
        RejectionCase{
            "NegativeRate", {"1000"}, "-1", "RATE CANNOT BE NEGATIVE", 32, 13, kRatePrompt},
        RejectionCase{"MonthsAbove600",
                      {"1000", "12"},
                      "601",
                      "MAXIMUM ALLOWED MONTHS IS 600",
                      28,
                      15,
                      kMonthsPrompt},
        RejectionCase{"MonthsBeyondSingles",
                      {"1000", "12"},
                      "1E40",
                      "MAXIMUM ALLOWED MONTHS IS 600",
                      28,
                      15,
                      kMonthsPrompt},
        RejectionCase{
            "ZeroMonths", {"1000", "12"}, "0", "MONTHS MUST BE MORE THAN 0", 28, 15, kMonthsPrompt},
        RejectionCase{"NegativeMonths",
                      {"1000", "12"},
                      "-12",
                      "MONTHS MUST BE MORE THAN 0",
                      28,
                      15,
                      kMonthsPrompt},
        RejectionCase{"TotalsBeyondSingles",
                      {"9E37", "12"},
                      "600",
                      "AMOUNT TOO LARGE",
                      32,
                      11,
                      kAmountPrompt}),
    [](const auto& param) { return std::string(param.param.name); });

// A key pressed while a refusal is shown ends the message early and is not taken as a reply.
void skipMessage(Scenario& s) { s.host.press("7"); }

// The rate and months given before the refusal are dropped: 1000 and 12 answer amount and rate,
// and the months prompt is left waiting. Had the old rate been kept, 12 would have gone to the
// months.
TEST(EntryTest, AfterTotalsTooLargeTheRateAndMonthsAreAskedAgain) {
  Scenario s;
  s.host.press("S");
  typeReplies(s, {"9E37", "12", "600"});
  // The key is spent on the message, so the next reply must arrive as 1000 and not as 71000.
  skipMessage(s);
  typeReplies(s, {"1000", "12"});
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  expectWindow(s.screen(), {{11, promptRow(kAmountPrompt + "1000")},
                            {13, promptRow(kRatePrompt + "12")},
                            {15, promptRow(kMonthsPrompt)}});
}

// Only the rate is asked again, so 10 and 24 complete the terms and the echo line shows the 2500
// typed before the refusal, though the window no longer showed it.
TEST(EntryTest, AcceptedRateKeepsTheAmountAfterARefusedRate) {
  Scenario s;
  s.host.press("S");
  typeReplies(s, {"2500", "51"});
  skipMessage(s);
  typeReplies(s, {"10", "24"});
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  expectRows(s.screen(),
             {{11, "    AMOUNT BORROWED  2500  INTEREST RATE   10   NUMBER OF MONTHS   24"}});
}

// The parameter is how many replies are taken before the Q: 0 quits at the amount, 1 at the rate
// and 2 at the months.
class QuitTest : public ::testing::TestWithParam<int> {};

TEST_P(QuitTest, CapitalQAtAFirstScreenPromptSaysGoodbyeAndEnds) {
  const std::vector<std::string> before{"1000", "12"};
  Scenario s;
  s.host.press("S");
  typeReplies(s, std::vector<std::string>(before.begin(), before.begin() + GetParam()));
  typeReplies(s, {"Q"});
  s.run();
  ASSERT_EQ(s.status, 0);
  const console::Snapshot* farewell = s.waitShowing(12, 35, "ARRIVEDERCI");
  ASSERT_NE(farewell, nullptr);
  std::vector<std::pair<int, std::string>> blankScreen;
  for (int row = 1; row <= 25; ++row) blankScreen.emplace_back(row, "");
  expectRows(s.screen(), blankScreen);  // the farewell is cleared again before the end
  // The host's clock must have moved on by nearly three seconds since the farewell appeared, so it
  // stays long enough to be read.
  EXPECT_GE(s.host.nowMs() - farewell->atMs, 2900);
}

INSTANTIATE_TEST_SUITE_P(Prompts, QuitTest, ::testing::Values(0, 1, 2));

// The echo holds the reply texts, not the figures stored, which is why .5 and 150000$ appear as
// typed.
struct EchoCase {
  std::vector<std::string> replies;
  std::string echo;
};

class EchoTest : public ::testing::TestWithParam<EchoCase> {};

TEST_P(EchoTest, SecondScreenRepeatsTheTermsAsTyped) {
  Scenario s;
  s.host.press("S");
  typeReplies(s, GetParam().replies);
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  expectRows(s.screen(), {{10, ""}, {11, GetParam().echo}});
}

INSTANTIATE_TEST_SUITE_P(
    Terms, EchoTest,
    ::testing::Values(
        EchoCase{{"150000", "7.5", "360"},
                 "    AMOUNT BORROWED  150000  INTEREST RATE   7.5   NUMBER OF MONTHS   360"},
        EchoCase{{"99999999", "50", "600"},
                 "    AMOUNT BORROWED  99999999  INTEREST RATE   50   NUMBER OF MONTHS   600"},
        // Only a leading "$" is refused; the number stops at a later one.
        EchoCase{{"150000$", "0", ".5"},
                 "    AMOUNT BORROWED  150000$  INTEREST RATE   0   NUMBER OF MONTHS   .5"},
        // A small q is no quit, and blanks are an amount: both of 0.
        EchoCase{{"q", "12", "12"},
                 "    AMOUNT BORROWED  q  INTEREST RATE   12   NUMBER OF MONTHS   12"},
        EchoCase{{"   ", "12", "12"},
                 "    AMOUNT BORROWED       INTEREST RATE   12   NUMBER OF MONTHS   12"}));

// The texts below the double line, by their distance from it.
const std::vector<std::pair<int, std::string>> kDateHelp{
    {3, "                      ENTER MONTH  and  YEAR 1ST PAYMENT DUE"},
    {5, "                                    EXAMPLE:"},
    {7, "                          FOR JULY 1995...TYPE JUL 1995"},
};

// The second screen from its double line on; the date prompt stays at row 21 wherever that is.
void expectDateScreen(const console::Snapshot& screen, int doubleLineRow) {
  // The help texts hang from the double line: with it at row 12 they stand at 15, 17 and 19, with
  // it at row 13 at 16, 18 and 20. Rows between them must be blank.
  std::vector<std::pair<int, std::string>> rows{{doubleLineRow, repeat("═", 80)}};
  for (int row = doubleLineRow + 1; row < 21; ++row) {
    std::string text;
    for (const auto& [distance, help] : kDateHelp) {
      if (doubleLineRow + distance == row) text = help;
    }
    rows.emplace_back(row, text);
  }
  // The > stands at column 36 and a blank follows, so the reply starts at column 38.
  rows.emplace_back(21, blanks(35) + ">");
  expectRows(screen, rows);
  EXPECT_EQ(screen.cursorRow, 21);
  EXPECT_EQ(screen.cursorColumn, 38);
}

TEST(EntryTest, SecondScreenAsksForTheFirstPaymentAtRow21) {
  Scenario s;
  s.host.press("S");
  typeReplies(s, {"150000", "7.5", "360"});
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  expectDateScreen(s.screen(), 12);
}

TEST(EntryTest, LongEchoLinePutsTheMonthsOnRow12AndMovesTheRestDown) {
  Scenario s;
  s.host.press("S");
  // Up to NUMBER OF MONTHS the line takes 74 characters; three blanks and 360 would bring it to
  // 80. At that length the months go to row 12 whole, whereas the shorter echo of 99999999 at 50
  // for 600 months stays on row 11.
  typeReplies(s, {"12345678", "7.123456", "360"});
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  expectRows(s.screen(),
             {{11, "    AMOUNT BORROWED  12345678  INTEREST RATE   7.123456   NUMBER OF MONTHS"},
              {12, " 360"}});
  expectDateScreen(s.screen(), 13);
}

class DateRetryTest : public ::testing::TestWithParam<std::string> {};

// Q is a quit at the first screen's prompts; here it is a reply that is too short, and the program
// must go on waiting.
TEST_P(DateRetryTest, ReplyIsAskedAgainAtTheSamePlace) {
  Scenario s;
  enterLoan(s, "1000", "12", "12", GetParam());
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  // The refused reply stays on the row and the cursor goes back to its first character, so the
  // next one is typed over it.
  expectRows(s.screen(), {{15, kDateHelp.front().second}, {21, blanks(35) + "> " + GetParam()}});
  EXPECT_EQ(s.screen().cursorRow, 21);
  EXPECT_EQ(s.screen().cursorColumn, 38);
}

// Too short, a lone Q, and a year beyond what a number can hold.
INSTANTIATE_TEST_SUITE_P(Replies, DateRetryTest, ::testing::Values("JUL 95", "Q", "JUL 9E99"));

struct FirstPaymentCase {
  std::string reply;
  std::string date;  // as the first schedule row shows it
};

class FirstPaymentTest : public ::testing::TestWithParam<FirstPaymentCase> {};

TEST_P(FirstPaymentTest, ScheduleStartsAtTheMonthAndYearTyped) {
  Scenario s;
  enterLoan(s, "1000", "12", "12", GetParam().reply);
  s.host.pressKey(console::keys::down);
  s.run();
  ASSERT_TRUE(waitingForKey(s.status));
  EXPECT_EQ(s.screen().rowText(10).substr(0, 15), "    1  " + GetParam().date);
}

// After outer blanks go, the first three characters are the month and the last four the year:
// JULY1995 gives JUL and 1995. Names that match no month count as January, so ABC 2001 and
// 7/1/1995 both start in JAN.
INSTANTIATE_TEST_SUITE_P(Replies, FirstPaymentTest,
                         ::testing::Values(FirstPaymentCase{"JUL 1995", "JUL 1995"},
                                           FirstPaymentCase{"jul 1995", "JUL 1995"},
                                           FirstPaymentCase{"JULY1995", "JUL 1995"},
                                           FirstPaymentCase{"  DEC 2001  ", "DEC 2001"},
                                           FirstPaymentCase{"ABC 2001", "JAN 2001"},
                                           FirstPaymentCase{"7/1/1995", "JAN 1995"}));

TEST(MonthNamesTest, TwelveThreeLetterNamesFromJanuary) {
  const std::array<std::string, 12> want{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  EXPECT_EQ(monthNames(), want);
}

TEST(MonthNamesTest, LookUpGivesIndexAndNumberWithJanuaryForUnknownNames) {
  // The lookup takes capitals only, so jul gives January here; jul 1995 typed at the prompt still
  // starts in July, because the entry makes capitals before the lookup.
  const std::vector<std::tuple<std::string, float, float>> cases{
      {"JAN", 0, 1}, {"JUL", 6, 7}, {"DEC", 11, 12}, {"jul", 0, 1}, {"XYZ", 0, 1}, {"", 0, 1}};
  for (const auto& [text, index, number] : cases) {
    LoanTerms terms;
    terms.monthText = text;
    lookUpFirstMonth(terms);
    EXPECT_EQ(terms.firstMonthIndex.value(), index) << text;
    EXPECT_EQ(terms.firstMonthNumber.value(), number) << text;
  }
}

}  // namespace
}  // namespace loantab::testing
