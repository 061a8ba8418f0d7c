// The entry checks, in the order each prompt applies them.
#include "loantab/entry_checks.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "console/errors.hpp"
#include "console/number.hpp"
#include "console/number_parse.hpp"
#include "loantab/engine.hpp"

namespace loantab {

using console::Ext;

namespace {

constexpr Rejection kAmountTooLarge{"AMOUNT TOO LARGE", 32, Prompt::amount};
constexpr Rejection kNoCommas{"NO COMMAS OR DOLLAR SIGNS", 32, Prompt::amount};
constexpr Rejection kRateTooHigh{"MAXIMUM ALLOWED APR IS 50", 32, Prompt::rate};
constexpr Rejection kRateNegative{"RATE CANNOT BE NEGATIVE", 32, Prompt::rate};
constexpr Rejection kTooManyMonths{"MAXIMUM ALLOWED MONTHS IS 600", 28, Prompt::months};
constexpr Rejection kNoMonths{"MONTHS MUST BE MORE THAN 0", 28, Prompt::months};

// The typed number rounded to a stored single, or an infinity of its sign when it lies beyond the
// single range: each check refuses such a value before it is stored.
Ext typedNumber(std::string_view reply) {
  const Ext typed = console::parseNumber(reply);
  try {
    return console::Single(typed);
  } catch (const console::ConsoleError& error) {
    if (error.code() != console::ErrorCode::overflow) throw;
    return std::copysign(std::numeric_limits<Ext>::infinity(), typed);
  }
}

// Whether the payment and the totals of the terms can be stored, tried on a copy of them.
bool totalsFit(const LoanTerms& terms) {
  LoanTerms trial = terms;
  try {
    deriveMonthlyRate(trial);
    computeLoanSummary(trial);
    return true;
  } catch (const console::ConsoleError& error) {
    if (error.code() != console::ErrorCode::overflow) throw;
    return false;
  }
}

std::string upperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

Verdict takeAmount(std::string_view reply, LoanTerms& terms) {
  terms.amountText = reply;
  // The length is tested first: 1,500,000 is too large rather than holding commas.
  if (reply.size() > 8) return kAmountTooLarge;
  if (reply.starts_with('$') || reply.find(',') != std::string_view::npos) return kNoCommas;
  const Ext amount = typedNumber(reply);
  if (std::isinf(amount)) return kAmountTooLarge;
  terms.amount = amount;
  return {};
}

Verdict takeRate(std::string_view reply, LoanTerms& terms) {
  const Ext rate = typedNumber(reply);
  if (rate > 50) return kRateTooHigh;
  if (rate < 0) return kRateNegative;
  terms.annualRate = rate;
  return {};
}

Verdict takeMonths(std::string_view reply, LoanTerms& terms) {
  const Ext months = typedNumber(reply);
  if (months > 600) return kTooManyMonths;
  if (months <= 0) return kNoMonths;
  terms.months = months;
  // An amount whose payment or totals cannot be stored is asked again, and the rate and the
  // months after it.
  if (!totalsFit(terms)) return kAmountTooLarge;
  return {};
}

bool takeFirstPayment(std::string_view reply, LoanTerms& terms) {
  if (reply.size() != 8) return false;
  const std::string upper = upperCase(reply);
  const Ext year = typedNumber(std::string_view(upper).substr(4));
  // A year too large to be stored (9E99) is asked again like a reply of the wrong length.
  if (std::isinf(year)) return false;
  terms.firstYear = year;
  terms.monthText = upper.substr(0, 3);
  return true;
}

}  // namespace loantab
