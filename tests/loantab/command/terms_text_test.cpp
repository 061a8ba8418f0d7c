// Loan terms from texts: the entry's checks in the entry's order, with its messages.
#include "loantab/command/terms_text.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "loantab/entry_checks.hpp"

namespace loantab {
namespace {

std::string refusal(const TermTexts& texts) {
  const auto terms = termsFromTexts(texts);
  const auto* message = std::get_if<std::string>(&terms);
  return message ? *message : "taken";
}

TEST(TermsTextTest, EveryCheckOfTheEntryWithItsMessage) {
  struct Case {
    TermTexts texts;
    const char* want;
  };
  const Case cases[] = {
      {{"150000", "7.5", "360", "JUL 1995"}, "taken"},
      {{"99999999", "12", "600", "jul 1995"}, "taken"},
      {{"150000$", "50", "1", "ABC 2001"}, "taken"},  // only a leading $ is refused
      {{"1,500,000", "7.5", "360", "JUL 1995"}, "AMOUNT '1,500,000': AMOUNT TOO LARGE"},
      {{"100000000", "7.5", "360", "JUL 1995"}, "AMOUNT '100000000': AMOUNT TOO LARGE"},
      {{"$150000", "7.5", "360", "JUL 1995"}, "AMOUNT '$150000': NO COMMAS OR DOLLAR SIGNS"},
      {{"150,000", "7.5", "360", "JUL 1995"}, "AMOUNT '150,000': NO COMMAS OR DOLLAR SIGNS"},
      {{"", "7.5", "360", "JUL 1995"}, "AMOUNT '': a figure is needed"},
      {{"Q", "7.5", "360", "JUL 1995"}, "AMOUNT 'Q': a figure is needed"},
      {{"150000", "50.01", "360", "JUL 1995"}, "RATE '50.01': MAXIMUM ALLOWED APR IS 50"},
      {{"150000", "-1", "360", "JUL 1995"}, "RATE '-1': RATE CANNOT BE NEGATIVE"},
      {{"150000", "", "360", "JUL 1995"}, "RATE '': a figure is needed"},
      {{"150000", "7.5", "601", "JUL 1995"}, "MONTHS '601': MAXIMUM ALLOWED MONTHS IS 600"},
      {{"150000", "7.5", "0", "JUL 1995"}, "MONTHS '0': MONTHS MUST BE MORE THAN 0"},
      {{"150000", "7.5", "ten", "JUL 1995"}, "MONTHS 'ten': MONTHS MUST BE MORE THAN 0"},
      {{"150000", "7.5", "   ", "JUL 1995"}, "MONTHS '   ': a figure is needed"},
      {{"150000", "7.5", "3,6", "JUL 1995"}, "MONTHS '3,6': Redo from start"},
      // Months that make the payment too large to store send the entry back to the amount.
      {{"99999999", "50", "1e-31", "JUL 1995"}, "AMOUNT '99999999': AMOUNT TOO LARGE"},
      {{"150000", "7.5", "360", "JUL 95"},
       "FIRST-PAYMENT 'JUL 95': a month and year of 8 characters is needed, as JUL 1995"},
      {{"150000", "7.5", "360", "JUL,1995"}, "FIRST-PAYMENT 'JUL,1995': Redo from start"},
      // Each text is checked in the order of the prompts: the first refused one is named.
      {{"$1", "60", "700", "x"}, "AMOUNT '$1': NO COMMAS OR DOLLAR SIGNS"},
      {{"1", "60", "700", "x"}, "RATE '60': MAXIMUM ALLOWED APR IS 50"},
      {{"1", "6", "700", "x"}, "MONTHS '700': MAXIMUM ALLOWED MONTHS IS 600"},
      // Control characters are shown, not sent to the terminal.
      {{"\x1b[2J", "7.5", "0", "JUL 1995"}, "MONTHS '0': MONTHS MUST BE MORE THAN 0"},
      {{"150000", "7.5", "\x1b", "JUL 1995"}, "MONTHS '\\x1b': MONTHS MUST BE MORE THAN 0"},
      // A character no key gives, or text that is not UTF-8.
      {{"1000€", "7.5", "360", "JUL 1995"},
       "AMOUNT '1000€': a character that cannot be typed at the prompt"},
      {{"1000", "7.5", "360",
        "JUL \xff"
        "995"},
       "FIRST-PAYMENT 'JUL \xff"
       "995': a character that cannot be typed at the prompt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.texts[0]) + " " + std::string(c.texts[1]) + " " +
                 std::string(c.texts[2]) + " " + std::string(c.texts[3]));
    EXPECT_EQ(refusal(c.texts), c.want);
  }
}

TEST(TermsTextTest, TextsAreTakenAsThePromptsTakeReplies) {
  // The months and the date are items: blanks around them go, quotes keep a comma.
  const auto terms = termsFromTexts({" 1000", "12", " 12 ", "  \"jul 1995\" "});
  ASSERT_TRUE(std::holds_alternative<LoanTerms>(terms));
  const LoanTerms& t = std::get<LoanTerms>(terms);
  EXPECT_EQ(t.amountText, " 1000");
  EXPECT_EQ(t.amount, 1000);
  EXPECT_EQ(t.months, 12);
  EXPECT_EQ(t.monthText, "JUL");
  EXPECT_EQ(t.firstYear, 1995);
}

TEST(TermsTextTest, LengthsAndPlacesCountCharactersAsAtThePrompt) {
  // Each text beside the reply the keyboard gives for it at the prompt (code page 437, one byte a
  // character): the texts must fare as the replies do.
  LoanTerms prompt;
  EXPECT_TRUE(takeFirstPayment("j\x81l 1995", prompt));
  EXPECT_FALSE(takeFirstPayment("J\x81 1995", prompt));
  EXPECT_EQ(takeAmount("1234567\x81", prompt), std::nullopt);
  EXPECT_EQ(prompt.amount, 1234567);

  EXPECT_EQ(refusal({"1000", "12", "2", "jül 1995"}), "taken");
  EXPECT_EQ(refusal({"1000", "12", "2", "Jü 1995"}),
            "FIRST-PAYMENT 'Jü 1995': a month and year of 8 characters is needed, as JUL 1995");
  const auto terms = termsFromTexts({"1234567ü", "12", "2", "JUL 1995"});
  ASSERT_TRUE(std::holds_alternative<LoanTerms>(terms));
  EXPECT_EQ(std::get<LoanTerms>(terms).amount, 1234567);
  EXPECT_EQ(std::get<LoanTerms>(terms).amountText, "1234567\x81");
}

}  // namespace
}  // namespace loantab
