// Loan terms from four texts given as the replies to the entry's four prompts (the command line's
// operands, a line of a batch file): the same checks in the same order, with the same messages.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "loantab/loan_terms.hpp"

namespace loantab {

/// The operands' names, in the order of the prompts.
inline constexpr std::array<std::string_view, 4> kTermNames = {"AMOUNT", "RATE", "MONTHS",
                                                               "FIRST-PAYMENT"};

/// The amount, the annual rate, the months and the first payment ("JUL 1995") as typed.
using TermTexts = std::array<std::string_view, 4>;

/// The terms, or why they were refused: the text named first, in quotes, then the message the
/// prompt shows, e.g. "RATE '60': MAXIMUM ALLOWED APR IS 50".
std::variant<LoanTerms, std::string> termsFromTexts(const TermTexts& texts);

}  // namespace loantab
