// The entry checks on replies given as text: the figure stored, or the refusal with its message
// and the prompt asked next, in the order the checks are made.
#include "loantab/entry_checks.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace loantab {
namespace {

struct CheckCase {
  Verdict (*take)(std::string_view, LoanTerms&);
  const char* reply;
  const char* message;  // nullptr when the reply is taken
  float stored;         // the figure stored when taken
};

float storedBy(Verdict (*take)(std::string_view, LoanTerms&), const LoanTerms& terms) {
  if (take == takeAmount) return terms.amount.value();
  if (take == takeRate) return terms.annualRate.value();
  return terms.months.value();
}

TEST(EntryChecksTest, EachReplyIsStoredOrRefusedWithItsMessage) {
  const CheckCase cases[] = {
      {takeAmount, "150000", nullptr, 150000},
      {takeAmount, "150000$", nullptr, 150000},     // only a leading "$" is refused
      {takeAmount, "12345678", nullptr, 12345678},  // eight characters
      {takeAmount, "   ", nullptr, 0},
      {takeAmount, "1,500,000", "AMOUNT TOO LARGE", 0},  // the length is tested first
      {takeAmount, "$150000", "NO COMMAS OR DOLLAR SIGNS", 0},
      {takeAmount, "150,000", "NO COMMAS OR DOLLAR SIGNS", 0},
      {takeAmount, "9E99", "AMOUNT TOO LARGE", 0},  // beyond a single
      {takeRate, "50", nullptr, 50},
      {takeRate, "50.01", "MAXIMUM ALLOWED APR IS 50", 0},
      {takeRate, "-1", "RATE CANNOT BE NEGATIVE", 0},
      {takeMonths, "600", nullptr, 600},
      {takeMonths, "12.5", nullptr, 12.5f},
      {takeMonths, "601", "MAXIMUM ALLOWED MONTHS IS 600", 0},
      {takeMonths, "0", "MONTHS MUST BE MORE THAN 0", 0},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.reply);
    LoanTerms terms;
    terms.amount = 1000;
    terms.annualRate = 12;
    const Verdict verdict = c.take(c.reply, terms);
    if (c.message == nullptr) {
      EXPECT_FALSE(verdict) << verdict->message;
      EXPECT_EQ(storedBy(c.take, terms), c.stored);
    } else {
      ASSERT_TRUE(verdict);
      EXPECT_STREQ(verdict->message, c.message);
    }
  }
}

TEST(EntryChecksTest, RefusalsGoBackToTheirOwnPrompt) {
  LoanTerms terms;
  terms.amount = 9e37f;
  terms.annualRate = 12;
  const std::pair<Verdict, Prompt> cases[] = {
      {takeAmount("$1", terms), Prompt::amount},
      {takeRate("51", terms), Prompt::rate},
      {takeMonths("601", terms), Prompt::months},
      // Terms whose payment or totals cannot be stored go back to the amount.
      {takeMonths("600", terms), Prompt::amount},
  };
  for (const auto& [verdict, prompt] : cases) {
    ASSERT_TRUE(verdict);
    EXPECT_EQ(verdict->backTo, prompt) << verdict->message;
  }
}

TEST(EntryChecksTest, FirstPaymentTakesEightCharactersInAnyCase) {
  struct Case {
    const char* reply;
    bool taken;
    const char* monthText;
    float year;
  };
  const Case cases[] = {
      {"JUL 1995", true, "JUL", 1995}, {"jul 1995", true, "JUL", 1995},
      {"JULY1995", true, "JUL", 1995}, {"ABC 2001", true, "ABC", 2001},
      {"JUL 95", false, "", 0},        {"JUL  1995", false, "", 0},
      {"JUL 9E99", false, "", 0},  // a year too large to store
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    LoanTerms terms;
    EXPECT_EQ(takeFirstPayment(c.reply, terms), c.taken);
    EXPECT_EQ(terms.monthText, c.monthText);
    EXPECT_EQ(terms.firstYear.value(), c.year);
  }
}

}  // namespace
}  // namespace loantab
