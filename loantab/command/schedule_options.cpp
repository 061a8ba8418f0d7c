// The arithmetic and the extra payments from the command line, each value checked before any
// figure is computed.
#include "loantab/command/schedule_options.hpp"

#include <cfloat>
#include <cmath>
#include <cstddef>

#include "console/line_entry.hpp"
#include "console/number_parse.hpp"
#include "console/rate.hpp"

namespace loantab {

using console::DecimalExpansion;
using console::Ext;
using console::exact::Cents;

namespace {

constexpr int kMostRatePlaces = 18;
constexpr const char* kExtraForm = "AMOUNT, AMOUNT@FROM or AMOUNT@FROM-TO";
constexpr const char* kLumpForm = "AMOUNT@MON YEAR (as 5000@JAN 2003)";

// index is the term's place in both kTermNames and the TermTexts.
std::string termFault(std::size_t index, std::string_view text, std::string_view message) {
  return std::string(kTermNames[index]) + " " + console::quotedArgument(text) + ": " +
         std::string(message);
}

std::string optionFault(std::string_view option, std::string_view value, std::string_view message) {
  return "option --" + std::string(option) + " " + console::quotedArgument(value) + ": " +
         std::string(message);
}

// Digits with at most one point, at least one digit, and an optional "-" in front.
bool isPlainNumber(std::string_view text) {
  // Takes off a single sign, so a second "-" fails in the loop below.
  if (text.starts_with('-')) text.remove_prefix(1);
  bool digit = false;
  bool point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // Refuses "", "-" and ".", which pass the loop without a digit.
  return digit;
}

// A whole number of at most 6 digits.
std::optional<long> wholeNumber(std::string_view text) {
  // The tests leave nothing for stol to throw on: there is at least one digit and no sign, and six
  // digits fit a long.
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != text.npos) {
    return std::nullopt;
  }
  return std::stol(std::string(text));
}

// The value is its digits times ten to the exponent, so -2 is the cent; 12.345 has the exponent -3
// and does not pass.
bool holdsWholeCents(const DecimalExpansion& value) { return value.exponent >= -2; }

// An extra's amount: a plain number, not negative, within the single range, in whole cents for
// the exact arithmetic.
std::variant<ExtraPayment, std::string> extraAmount(std::string_view option, std::string_view value,
                                                    std::string_view amount, bool exact,
                                                    std::string_view form) {
  // The form is checked before any parsing, and the message quotes the whole option value, not
  // just its amount part.
  if (!isPlainNumber(amount)) {
    return "option --" + std::string(option) + " takes " + std::string(form) + ", not " +
           console::quotedArgument(value);
  }
  if (amount.starts_with('-')) return optionFault(option, value, "the amount cannot be negative");
  const double typed = console::parseNumber(amount);
  // Compared as a double, before the value is stored as a single.
  if (typed > FLT_MAX) return optionFault(option, value, "the amount is beyond the single range");
  ExtraPayment extra;
  // Parsed from the text again instead of converted from typed, so the exact arithmetic sees the
  // decimals as they were entered.
  extra.exact = console::parseExactNumber(amount);
  extra.single = typed;
  if (exact && !holdsWholeCents(extra.exact)) {
    return optionFault(option, value, "exact cents take an amount in whole cents");
  }
  return extra;
}

// Reads "100@12-24" as payments 12 to 24, "100@12" as payment 12 alone, and "100" as running up to
// the last payment with from left at its default.
std::variant<ExtraPayment, std::string> extraPayment(std::string_view value, bool exact,
                                                     std::size_t months) {
  const std::size_t at = value.find('@');
  // Without an "@", at is npos and substr takes the whole value as the amount.
  auto taken = extraAmount("extra", value, value.substr(0, at), exact, kExtraForm);
  auto* extra = std::get_if<ExtraPayment>(&taken);
  if (!extra) return taken;
  extra->to = months;
  if (at == std::string_view::npos) return taken;
  const std::string_view when = value.substr(at + 1);
  const std::size_t dash = when.find('-');
  const auto from = wholeNumber(when.substr(0, dash));
  const auto to = dash == std::string_view::npos ? from : wholeNumber(when.substr(dash + 1));
  if (!from || !to) {
    return "option --extra takes " + std::string(kExtraForm) + ", not " +
           console::quotedArgument(value);
  }
  if (*from > *to) return optionFault("extra", value, "FROM must not come after TO");
  // FROM is known not to exceed TO here, so one bound for each end covers the whole range.
  if (*from < 1 || static_cast<std::size_t>(*to) > months) {
    return optionFault("extra", value,
                       "FROM and TO must lie within the payments 1 to " + std::to_string(months));
  }
  extra->from = static_cast<std::size_t>(*from);
  extra->to = static_cast<std::size_t>(*to);
  return taken;
}

// monthIndex counts from 0 for January; the cast cuts off a fraction.
std::string monthAndYear(Ext monthIndex, Ext year) {
  return monthNames().at(static_cast<std::size_t>(monthIndex)) + " " +
         console::numberText(console::Single(year)).substr(1);
}

// The payment number of the month given as "MON YEAR" (any case), counted from the first payment.
std::variant<ExtraPayment, std::string> lumpPayment(std::string_view value, bool exact,
                                                    const LoanTerms& terms, std::size_t months) {
  const std::size_t at = value.find('@');
  // Without an "@" the month stays empty, matches no name and is refused below with the expected
  // form.
  const std::string_view when = at == std::string_view::npos ? "" : value.substr(at + 1);
  auto taken = extraAmount("lump", value, value.substr(0, at), exact, kLumpForm);
  auto* extra = std::get_if<ExtraPayment>(&taken);
  if (!extra) return taken;
  std::string month(when.substr(0, 3));
  for (char& c : month) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  const auto& names = monthNames();
  std::size_t index = 0;
  while (index < names.size() && names[index] != month) ++index;
  // The year starts after three letters and one blank, at position 4.
  const auto year = when.size() > 4 && when[3] == ' ' ? wholeNumber(when.substr(4)) : std::nullopt;
  if (index == names.size() || !year) {
    return "option --lump takes " + std::string(kLumpForm) + ", not " +
           console::quotedArgument(value);
  }
  const Ext first = Ext(terms.firstMonthIndex);
  // With a first payment in JUL 1995 (index 6), JAN 2003 gives (2003 - 1995) * 12 + (0 - 6) + 1 =
  // 91. The arithmetic is signed and keeps fractions, which the checks below need.
  const Ext number =
      (static_cast<Ext>(*year) - Ext(terms.firstYear)) * 12 + (static_cast<Ext>(index) - first) + 1;
  // Months from January of the first year to the last payment: 360 payments from JUL 1995 give 359
  // + 6 = 365, whose remainder by 12 is 5 (JUN) and whose 30 whole years lead to 2025.
  const Ext lastMonths = static_cast<Ext>(months) - 1 + first;
  if (number < 1) {
    return optionFault(
        "lump", value,
        "it falls before the first payment, " + monthAndYear(first, terms.firstYear));
  }
  if (number > static_cast<Ext>(months)) {
    return optionFault("lump", value,
                       "it falls after the last payment, " +
                           monthAndYear(std::fmod(lastMonths, 12),
                                        Ext(terms.firstYear) + std::floor(lastMonths / 12)));
  }
  // A fraction can come only from the first month or the first year. It must be refused before the
  // cast, which would cut it off and pick a neighbouring payment.
  if (number != std::floor(number)) {
    return optionFault("lump", value, "it falls on no payment of the schedule");
  }
  extra->from = static_cast<std::size_t>(number);
  extra->to = extra->from;
  return taken;
}

}  // namespace

// Starts from the typed texts rather than the stored terms, so nothing is rounded to a single on
// the way. The terms are checked in order and the first refusal is returned.
std::variant<ExactTerms, std::string> exactTermsFromTexts(const TermTexts& texts) {
  ExactTerms exact;
  const DecimalExpansion amount = console::parseExactNumber(texts[0]);
  if (!holdsWholeCents(amount)) {
    return termFault(0, texts[0], "exact cents take an amount in whole cents");
  }
  exact.amount = console::exact::centsOf(amount);

  exact.annualRate = console::parseExactNumber(texts[1]);
  if (exact.annualRate.exponent < -kMostRatePlaces) {
    return termFault(1, texts[1],
                     "exact cents take a rate of at most " + std::to_string(kMostRatePlaces) +
                         " decimal places");
  }
  exact.monthlyRate = console::exact::monthlyRate(exact.annualRate);
  // The prompt's checks, on the exact value: the rate it stores may round to 50 from above.
  const console::exact::Rate& monthly = exact.monthlyRate;
  // Compares the fraction by multiplying both sides, without a division that could round; a rate
  // of exactly 50 passes.
  if (monthly.numerator * console::kPercentMonthsPerYear > monthly.denominator * 50) {
    return termFault(1, texts[1], "MAXIMUM ALLOWED APR IS 50");
  }
  if (monthly.numerator < 0) return termFault(1, texts[1], "RATE CANNOT BE NEGATIVE");

  const DecimalExpansion months =
      console::parseExactNumber(console::inputItem(texts[2]).value_or(""));
  // An exponent of 0 or more means no decimal places. A sign or a zero also rules the term out.
  const bool whole = months.exponent >= 0 && !months.negative && months.digits != "0";
  // Trailing zeros may sit in the exponent: the digits 12 with the exponent 1 make 120.
  const Cents count =
      whole ? Cents(months.digits) * console::exact::powerOfTen(months.exponent) : Cents(0);
  // The limit is tested on the wide integer, before the conversion to size_t.
  if (!whole || count > 600) return termFault(2, texts[2], "exact cents take whole months");
  exact.months = static_cast<std::size_t>(count);
  return exact;
}

// Settles the arithmetic first, because it decides whether extra amounts must be whole cents. Then
// come the conditions extras put on the terms, and then each option value in turn; the first
// refusal ends the work.
std::variant<ScheduleChoice, std::string> scheduleChoice(const console::Arguments& arguments,
                                                         const TermTexts& texts,
                                                         const LoanTerms& terms) {
  ScheduleChoice choice;
  if (arguments.option("arith").value_or("legacy") == "exact") {
    auto exact = exactTermsFromTexts(texts);
    if (const auto* refusal = std::get_if<std::string>(&exact)) return *refusal;
    choice.exact = std::get<ExactTerms>(exact);
  }
  const std::vector<std::string> extras = arguments.values("extra");
  const std::vector<std::string> lumps = arguments.values("lump");
  // Without extra payments the terms need not meet the conditions below, so a term of 12.5 months
  // remains possible with the legacy arithmetic.
  if (extras.empty() && lumps.empty()) return choice;
  // When both options are given, the messages name --extra.
  const std::string option = extras.empty() ? "--lump" : "--extra";
  if (terms.months != std::floor(Ext(terms.months))) {
    return "option " + option + " needs a whole number of MONTHS";
  }
  if (terms.amount <= 0) return "option " + option + " needs an AMOUNT above 0";
  // A copy, since lookUpFirstMonth changes its argument and terms is const; lumpPayment counts
  // from the month index found here.
  LoanTerms calendar = terms;
  lookUpFirstMonth(calendar);
  // The term is a whole number by now, so the cast drops no fraction.
  const auto months = static_cast<std::size_t>(terms.months.value());
  const bool exact = choice.exact.has_value();
  for (const std::string& value : extras) {
    auto extra = extraPayment(value, exact, months);
    if (const auto* refusal = std::get_if<std::string>(&extra)) return *refusal;
    choice.plan.push_back(std::get<ExtraPayment>(extra));
  }
  // Lump payments follow the extras in the same plan, each as a range of one payment.
  for (const std::string& value : lumps) {
    auto lump = lumpPayment(value, exact, calendar, months);
    if (const auto* refusal = std::get_if<std::string>(&lump)) return *refusal;
    choice.plan.push_back(std::get<ExtraPayment>(lump));
  }
  return choice;
}

// The makers capture copies of the terms and the plan, so they may outlive choice. Exact terms
// take precedence and carry the plan even when it is empty; the legacy arithmetic gets its extras
// ledger just when the plan holds extras.
LedgerMaker ledgerMaker(const ScheduleChoice& choice) {
  if (choice.exact) {
    return [exact = *choice.exact, plan = choice.plan](const LoanTerms& terms) {
      return exactLedger(terms, exact, plan);
    };
  }
  if (hasExtras(choice.plan)) {
    return [plan = choice.plan](const LoanTerms& terms) { return legacyExtrasLedger(terms, plan); };
  }
  return legacyLedger;
}

// Keeps the arithmetic and empties the plan, so both schedules can be computed on the same basis.
ScheduleChoice withoutExtras(const ScheduleChoice& choice) { return {choice.exact, {}}; }

}  // namespace loantab
