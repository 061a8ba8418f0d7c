// The options that choose how a schedule is figured: --arith legacy|exact, extra payments
// (--extra AMOUNT[@FROM[-TO]], --lump AMOUNT@MON YEAR), and the ledger they make of the terms.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/command_line/command_line.hpp"
#include "loantab/command/terms_text.hpp"
#include "loantab/exact_ledger.hpp"
#include "loantab/extra_payments.hpp"
#include "loantab/ledger.hpp"
#include "loantab/loan_terms.hpp"

namespace loantab {

/// How a schedule is figured.
struct ScheduleChoice {
  std::optional<ExactTerms> exact;  // set for the exact arithmetic
  ExtraPlan plan;
};

/// The terms' exact values from the texts the entry checks took: refused, naming the text, when
/// the amount is not whole in cents, the months are not whole or the rate has more than 18
/// decimal places; the rate's own checks applied to its exact value.
std::variant<ExactTerms, std::string> exactTermsFromTexts(const TermTexts& texts);

/// The choice the options make for terms the entry checks took from texts; a refusal names the
/// option and its value.
std::variant<ScheduleChoice, std::string> scheduleChoice(const console::Arguments& arguments,
                                                         const TermTexts& texts,
                                                         const LoanTerms& terms);

/// The ledger of the choice: exact, or legacy with extras, or the legacy engine.
LedgerMaker ledgerMaker(const ScheduleChoice& choice);

/// The plain schedule of the same choice: the same arithmetic without extras.
ScheduleChoice withoutExtras(const ScheduleChoice& choice);

}  // namespace loantab
