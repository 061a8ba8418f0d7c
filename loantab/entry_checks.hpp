// The checks of the loan terms entry, on replies given as text: each either stores its figure in
// the terms or names the refusal, with its message and the prompt that is asked next. Nothing
// here touches the screen; "Q" and empty replies are the prompts' own business.
#pragma once

#include <optional>
#include <string_view>

#include "loantab/loan_terms.hpp"

namespace loantab {

/// The prompts of the first screen.
enum class Prompt { amount, rate, months };

/// A refused reply: the message, the column it is shown at on row 23, and the prompt asked next.
struct Rejection {
  const char* message;
  int column;
  Prompt backTo;
};

/// nullopt when the reply was taken.
using Verdict = std::optional<Rejection>;

/// The amount, kept as typed in amountText too.
Verdict takeAmount(std::string_view reply, LoanTerms& terms);
Verdict takeRate(std::string_view reply, LoanTerms& terms);
/// The months; also refuses an amount whose payment or totals cannot be stored.
Verdict takeMonths(std::string_view reply, LoanTerms& terms);
/// The month and year of the first payment, as "JUL 1995" in any case; false when the reply is
/// asked again (not 8 characters, or a year too large to store). Character 4 is not looked at.
bool takeFirstPayment(std::string_view reply, LoanTerms& terms);

}  // namespace loantab
