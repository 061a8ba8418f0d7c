/*
 * Turns the arguments of the actuarial form into loan terms, has actuarial::annualRate solve them,
 * and writes the rate, or why there is none, as text or JSON. takeActuarial reads the arguments
 * through small parsers that share one refusal string: a message is written only while the string
 * is still empty, so the first fault found is the one reported. Parsed values may be missing after
 * a fault, so they are used only once the refusal has been tested. runActuarial passes a refusal
 * on before it solves anything.
 */
#include "calculators/aprseek/actuarial_command.hpp"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string_view>

#include "calculators/common/command.hpp"
#include "console/command_line/data_text.hpp"

namespace aprseek {

namespace {

constexpr std::string_view kNoRateExists = "no rate: the payments add up to less than the amount";
// The figure repeats actuarial::kHighestRate by hand; the two have to change together.
constexpr std::string_view kAboveHighest = "no rate: it would be above 1000000 %";

// Counts leading digits only and stops at the first other character. The cast is needed because
// isdigit is undefined for a negative char.
std::size_t countDigits(std::string_view text) {
  std::size_t count = 0;
  while (count < text.size() && std::isdigit(static_cast<unsigned char>(text[count]))) ++count;
  return count;
}

// The digits before and after the point of "1234", "1234.56", ".5" or "12."; nothing for any
// other text.
struct DecimalShape {
  std::size_t whole = 0;
  std::size_t decimals = 0;
};
std::optional<DecimalShape> decimalShape(std::string_view text) {
  DecimalShape shape{countDigits(text), 0};
  std::string_view rest = text.substr(shape.whole);
  if (rest.starts_with('.')) {
    shape.decimals = countDigits(rest.substr(1));
    rest.remove_prefix(1 + shape.decimals);
  }
  // Text left over means a sign, a space, an exponent or a second point: "12.3.4" leaves ".4" and
  // is refused. A lone "." leaves nothing but has no digits, so it is refused too.
  if (!rest.empty() || shape.whole + shape.decimals == 0) return std::nullopt;
  return shape;
}

// Dollars and cents, up to 12 digits of dollars.
std::optional<long long> centsOf(std::string_view text) {
  const std::optional<DecimalShape> shape = decimalShape(text);
  // Twelve digits of dollars keep an amount below 10^14 cents, so even kMostPayments of them add
  // up to less than 10^18, within the long long in which annualRate sums them.
  if (!shape || shape->whole > 12 || shape->decimals > 2) return std::nullopt;
  long long cents = 0;
  for (const char c : text) {
    if (c != '.') cents = cents * 10 + (c - '0');
  }
  // Scales up for the decimals not written: "12.5" gives 125 and one more factor of ten, 1250
  // cents; "12" gives 12 and two factors, 1200.
  for (std::size_t i = shape->decimals; i < 2; ++i) cents *= 10;
  return cents;
}

// A figure of points such as "9.69", up to 6 digits before the point.
std::optional<long double> pointsOf(std::string_view text) {
  const std::optional<DecimalShape> shape = decimalShape(text);
  // The shape test also keeps out forms strtold would accept, such as "nan", "1e5" or a sign.
  if (!shape || shape->whole > 6 || shape->decimals > 12) return std::nullopt;
  return std::strtold(std::string(text).c_str(), nullptr);
}

std::optional<long> countOf(std::string_view text) {
  // Five characters at most, so strtol cannot overflow; leading zeros count towards the five.
  if (text.empty() || text.size() > 5 || countDigits(text) != text.size()) return std::nullopt;
  const long count = std::strtol(std::string(text).c_str(), nullptr, 10);
  if (count < 1 || count > kMostPayments) return std::nullopt;
  return count;
}

std::string named(std::string_view name, std::string_view text) {
  return std::string(name) + " " + console::quotedArgument(text) + ": ";
}

// A money operand or option: positive dollars and cents.
std::optional<long long> takeMoney(std::string_view name, std::string_view text,
                                   std::string& refusal) {
  // centsOf accepts zero, so the test for an amount above 0 is made here.
  const std::optional<long long> cents = centsOf(text);
  if (cents && *cents > 0) return cents;
  if (refusal.empty())
    refusal = named(name, text) + "an amount above 0 in dollars and cents is needed";
  return std::nullopt;
}

// Gives nothing both for an option left out and for a bad date; only the refusal tells the two
// apart.
std::optional<Date> takeDate(const console::Arguments& arguments, std::string_view name,
                             std::string& refusal) {
  const std::optional<std::string> text = arguments.option(name);
  if (!text) return std::nullopt;
  const std::optional<Date> date = parseDate(*text);
  if (!date && refusal.empty())
    refusal =
        named("--" + std::string(name), *text) + "a date YYYY-MM-DD of the calendar is needed";
  return date;
}

// The first period from the dates, which go together; a regular one without them.
PeriodSpan takeFirstPeriod(const console::Arguments& arguments, Period period,
                           std::string& refusal) {
  const std::optional<Date> advanced = takeDate(arguments, "advanced", refusal);
  const std::optional<Date> first = takeDate(arguments, "first", refusal);
  // Has to come before the tests for a missing date: a bad --first would otherwise be reported as
  // --first not given.
  if (!refusal.empty()) return {};
  if (!advanced && !first) return {1, 0};
  if (!advanced || !first) {
    refusal = advanced ? "--advanced needs --first, the date of the first payment"
                       : "--first needs --advanced, the date of the advance";
    return {};
  }
  // Equal dates are refused as well, since annualRate requires a first period longer than none.
  if (*first <= *advanced) {
    refusal = named("--first", *arguments.option("first")) +
              "the first payment must come after the advance (--advanced " +
              console::quotedArgument(*arguments.option("advanced")) + ")";
    return {};
  }
  return periodsBetween(*advanced, *first, period);
}

// The payments: COUNT of PAYMENT, the first and the last of them replaced by the odd ones given.
std::vector<long long> takePayments(const console::Arguments& arguments, std::string& refusal) {
  const std::optional<long long> payment = takeMoney("PAYMENT", arguments.operands[1], refusal);
  const std::optional<long> count = countOf(arguments.operands[2]);
  if (!count && refusal.empty()) {
    refusal = named("COUNT", arguments.operands[2]) + "a whole number of payments from 1 to " +
              std::to_string(kMostPayments) + " is needed";
  }
  const std::optional<std::string> firstText = arguments.option("first-payment");
  const std::optional<std::string> finalText = arguments.option("final-payment");
  const auto first = firstText ? takeMoney("--first-payment", *firstText, refusal) : std::nullopt;
  const auto last = finalText ? takeMoney("--final-payment", *finalText, refusal) : std::nullopt;
  // From here on payment and count hold values, because a failure of either has left a refusal. A
  // refusal from AMOUNT, read earlier, also ends here.
  if (!refusal.empty()) return {};
  // With one payment front() and back() are the same element, so the final amount would silently
  // overwrite the first.
  if (*count == 1 && firstText && finalText) {
    refusal =
        "with COUNT 1 the first payment is the final one: give only one of "
        "--first-payment and --final-payment";
    return {};
  }
  std::vector<long long> payments(static_cast<std::size_t>(*count), *payment);
  if (first) payments.front() = *first;
  if (last) payments.back() = *last;
  return payments;
}

std::string fixed(long double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*Lf", decimals, value);
  return text;
}

}  // namespace

const std::vector<console::OptionSpec>& actuarialOptions() {
  static const std::vector<console::OptionSpec> options{
      {"actuarial", "", false, "the annual percentage rate by the actuarial method"},
      {"advanced", "YYYY-MM-DD", false, "the date of the advance (with --first)"},
      {"first", "YYYY-MM-DD", false, "the date of the first payment (with --advanced)"},
      {"first-payment", "AMOUNT", false, "an odd first payment, one of the COUNT"},
      {"final-payment", "AMOUNT", false, "an odd final payment, one of the COUNT"},
      {"period", "month|semimonth|week|2week|quarter|year", true,
       "the unit period between payments (default month)"},
      {"disclosed", "RATE", false, "whether RATE is accurate: status 0 if it is, 1 if not"},
  };
  return options;
}

// The three operands AMOUNT, PAYMENT and COUNT are indexed without a size check, so the caller
// must have made sure they are there. The terms are complete only when the refusal is empty.
ActuarialRequest takeActuarial(const console::Arguments& arguments) {
  ActuarialRequest request;
  std::string& refusal = request.refusal;
  actuarial::Terms& terms = request.terms;
  const std::optional<long long> amount = takeMoney("AMOUNT", arguments.operands[0], refusal);
  terms.payments = takePayments(arguments, refusal);
  // Set before takeFirstPeriod is called, which measures the dates in this unit period.
  terms.period = periodNamed(arguments.option("period").value_or("month")).value_or(Period::month);
  if (const std::optional<std::string> disclosed = arguments.option("disclosed")) {
    request.disclosed = pointsOf(*disclosed);
    if (!request.disclosed && refusal.empty())
      refusal = named("--disclosed", *disclosed) + "a rate in points such as 9.69 is needed";
  }
  terms.firstPeriod = takeFirstPeriod(arguments, terms.period, refusal);
  // The amount holds a value only when nothing was refused; otherwise terms.amount stays 0.
  if (refusal.empty()) terms.amount = *amount;
  return request;
}

int runActuarial(const console::Arguments& arguments, console::CommandIo& io) {
  const ActuarialRequest request = takeActuarial(arguments);
  if (!request.refusal.empty()) return calculators::refuse(io, "aprseek", request.refusal);
  const actuarial::Solution solution = actuarial::annualRate(request.terms);
  const bool found = solution.answer == actuarial::Answer::rate;
  // Compares the unrounded rate, not the one printed: 9.695 disclosed against 9.823 is 0.128 off
  // and not accurate, although the printed 9.82 is just 0.125 away. Without a rate the result is
  // false.
  const bool accurate =
      found && request.disclosed && actuarial::isAccurate(*request.disclosed, solution.rate);
  // Used only when no rate was found; for a found rate its text means nothing.
  const std::string answer(solution.answer == actuarial::Answer::belowZero ? kNoRateExists
                                                                           : kAboveHighest);
  if (arguments.option("format").value_or("text") == "json") {
    // The rate is null when there is none, and the reason then follows under "answer".
    std::string json = "{\"rate\":" + (found ? fixed(solution.rate, 6) : "null");
    if (!found) json += ",\"answer\":" + console::jsonString(answer);
    if (request.disclosed) {
      // The tolerance is written out here and as 1/8 in the text form, so both have to follow
      // actuarial::kTolerance.
      json += std::string(",\"tolerance\":0.125,\"accurate\":") + (accurate ? "true" : "false");
    }
    io.out << json << "}\n";
  } else {
    io.out << (found ? fixed(solution.rate, 2) : answer) << "\n";
    if (request.disclosed) {
      io.out << "disclosed " << *arguments.option("disclosed")
             << (accurate ? " is accurate: within 1/8 of a point\n"
                          : " is not accurate: more than 1/8 of a point off\n");
    }
  }
  // Groups as (no disclosed rate, or accurate) ? 0 : 1. A loan without a rate therefore gives 0 on
  // its own, but 1 when a rate was disclosed.
  return !request.disclosed || accurate ? 0 : 1;
}

}  // namespace aprseek
