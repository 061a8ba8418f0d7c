// APRSEEK's actuarial rate: the calendar and the unit periods of a first period, the published
// figures, rates checked against a root found here by bisection, and the refused arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "calculators/aprseek/actuarial_command.hpp"
#include "calculators/aprseek/command.hpp"
#include "calculators/aprseek/dates.hpp"

namespace {

using aprseek::Date;
using aprseek::Period;

// What a command line leaves behind, whether it was answered while being parsed or went on to run.
// The two streams are kept apart so that a test can require one of them to stay empty.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Puts --actuarial in front of the given arguments, so the cases below leave it out. A command
// line that yields no arguments to run has already been answered by the parser, and that answer is
// returned as it stands; otherwise runCommand writes to string streams in place of the console.
Outcome run(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "--actuarial");
  const console::CommandLineAnswer answer =
      console::answerCommandLine(aprseek::commandLine(), arguments);
  if (!answer.arguments) return {answer.status, answer.out, answer.err};
  std::ostringstream out;
  std::ostringstream err;
  console::CommandIo io{out, err};
  const int status = aprseek::runCommand(*answer.arguments, io);
  return {status, out.str(), err.str()};
}

TEST(ActuarialDatesTest, OnlyRealDaysAreTaken) {
  // Both the calendar and the shape count. 2000 is a leap year because 400 divides it, 1900 is
  // not. "+023-01-01" has the right length and would pass a lenient number reader, so the sign has
  // to be refused by itself.
  const std::vector<std::pair<const char*, bool>> cases = {
      {"1978-02-10", true},  {"2024-02-29", true},  {"2000-02-29", true},   {"9999-12-31", true},
      {"0001-01-01", true},  {"2023-02-29", false}, {"1900-02-29", false},  {"2023-04-31", false},
      {"2023-13-01", false}, {"2023-00-10", false}, {"2023-01-00", false},  {"0000-01-01", false},
      {"2023-1-01", false},  {"2023/01/01", false}, {"2023-01-01x", false}, {"+023-01-01", false},
      {"", false},
  };
  for (const auto& [text, real] : cases) {
    EXPECT_EQ(aprseek::parseDate(text).has_value(), real) << text;
  }
}

// The last day of a month goes back to the last day of the earlier month, so 30 April gives 31
// March. Any other day is kept, or cut to the length of the earlier month: 30 March 2023 gives 28
// February.
TEST(ActuarialDatesTest, MonthsBackKeepTheDayOrTheMonthsEnd) {
  struct Case {
    Date from;
    int months;
    Date back;
  };
  const Case cases[] = {
      {{2023, 4, 1}, 1, {2023, 3, 1}},
      {{2023, 3, 30}, 1, {2023, 2, 28}},
      {{2024, 3, 30}, 1, {2024, 2, 29}},
      {{2023, 4, 30}, 1, {2023, 3, 31}},  // end of month
      {{2023, 2, 28}, 1, {2023, 1, 31}},
      {{2024, 2, 28}, 1, {2024, 1, 28}},  // 28 Feb 2024 is no end
      {{2024, 1, 15}, 13, {2022, 12, 15}},
      {{2023, 3, 31}, 0, {2023, 3, 31}},
  };
  for (const Case& c : cases) {
    const Date back = aprseek::monthsBefore(c.from, c.months);
    EXPECT_EQ(back, c.back) << c.from.year << "-" << c.from.month << "-" << c.from.day << " - "
                            << c.months;
  }
  // The count is signed and leaves out one of the two end days: 10 February to 1 March 1978 is 18
  // days to the 28th and one more, 19. The year up to 31 December 2000 has 366 days because it
  // holds 29 February 2000.
  EXPECT_EQ(aprseek::daysBetween({1978, 2, 10}, {1978, 3, 1}), 19);
  EXPECT_EQ(aprseek::daysBetween({2024, 2, 10}, {2024, 3, 1}), 20);
  EXPECT_EQ(aprseek::daysBetween({1999, 12, 31}, {2000, 12, 31}), 366);
  EXPECT_EQ(aprseek::daysBetween({2000, 12, 31}, {1999, 12, 31}), -366);
}

// A first period and its unit periods, worked out by hand from the calendar.
struct FirstPeriod {
  const char* advanced;
  const char* first;
  const char* period;
  // Whole unit periods counted back from the first payment without passing the advance; the
  // fraction is what remains between the advance and the date so reached.
  long whole;
  long double fraction;
};

// For 1978-04-01 one month back is 1 March and two would pass 10 February, so whole is 1 and the
// 19 days left are 19/30. A fraction may reach 30/30 without becoming a whole month, as from 1 to
// 31 March. Longer periods take whole months out of the rest first: from 10 January to 1 September
// two quarters reach 1 March, then one month and 22 days make 52/90. A year's rest is in twelfths
// when it is whole months, else in days over 365.
const FirstPeriod kFirstPeriods[] = {
    {"1978-02-10", "1978-04-01", "month", 1, 19.0L / 30},  // the published example
    {"2024-02-10", "2024-04-01", "month", 1, 20.0L / 30},  // its leap year
    {"2023-01-31", "2023-02-28", "month", 1, 0},           // end of month to end of month
    {"2023-12-31", "2024-02-29", "month", 2, 0},
    {"2023-01-15", "2023-03-31", "month", 2, 16.0L / 30},
    {"2024-01-30", "2024-02-29", "month", 1, 1.0L / 30},  // back from 29 Feb is 31 Jan
    {"2023-01-30", "2023-03-30", "month", 2, 0},
    {"2023-01-29", "2023-03-01", "month", 1, 3.0L / 30},
    {"2023-03-01", "2023-03-31", "month", 0, 30.0L / 30},
    {"2023-03-10", "2023-04-01", "month", 0, 22.0L / 30},  // shorter than a month
    {"2023-03-31", "2023-04-01", "month", 0, 1.0L / 30},
    {"2023-03-01", "2023-03-20", "week", 2, 5.0L / 7},
    {"2023-03-01", "2023-03-15", "week", 2, 0},
    {"2023-03-01", "2023-03-20", "2week", 1, 5.0L / 14},
    {"2023-03-01", "2023-04-20", "semimonth", 3, 4.0L / 15},
    {"2023-03-10", "2023-03-16", "semimonth", 0, 6.0L / 15},
    {"2023-01-31", "2023-02-15", "semimonth", 1, 0},
    {"2023-01-10", "2023-08-01", "quarter", 2, 22.0L / 90},
    {"2023-01-10", "2023-09-01", "quarter", 2, 52.0L / 90},
    {"2023-03-01", "2024-06-01", "year", 1, 3.0L / 12},
    {"2023-03-10", "2024-06-01", "year", 1, 83.0L / 365},
};

TEST(ActuarialDatesTest, FirstPeriodsCountBackFromTheFirstPayment) {
  for (const FirstPeriod& c : kFirstPeriods) {
    SCOPED_TRACE(std::string(c.advanced) + " " + c.first + " " + c.period);
    // The optionals are dereferenced unchecked, so a row added to the table must hold real dates
    // and a known period name.
    const aprseek::PeriodSpan span =
        aprseek::periodsBetween(*aprseek::parseDate(c.advanced), *aprseek::parseDate(c.first),
                                *aprseek::periodNamed(c.period));
    EXPECT_EQ(span.whole, c.whole);
    EXPECT_NEAR(static_cast<double>(span.fraction), static_cast<double>(c.fraction), 1e-15);
  }
}

TEST(ActuarialRateTest, PublishedExamples) {
  // A rate is printed with two decimals. Without dates the first payment falls one whole period
  // after the advance. The amounts of --first-payment and --final-payment replace one of the COUNT
  // payments and do not add to them, so the third case is 250 and then 23 payments of 230.
  const std::vector<std::pair<std::vector<const char*>, const char*>> cases = {
      {{"5000", "230", "24"}, "9.69\n"},
      {{"--advanced", "1978-02-10", "--first", "1978-04-01", "6000", "200", "36"}, "11.82\n"},
      {{"--first-payment", "250", "5000", "230", "24"}, "10.08\n"},
      {{"--final-payment", "280", "5000", "230", "24"}, "10.50\n"},
  };
  for (const auto& [arguments, rate] : cases) {
    const Outcome result = run(arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, rate) << arguments.back();
  }
}

// The general equation's value with each payment discounted on its own, in long double.
long double valueByTerms(long double amountDue, const std::vector<long double>& payments,
                         long whole, long double fraction, long double i) {
  long double value = 0;
  for (std::size_t j = 0; j < payments.size(); ++j) {
    // Simple interest over the fraction and compound interest over the whole periods. With whole 1
    // and fraction 19/30 the first payment is divided by (1 + 19i/30)(1 + i), the next by one more
    // factor (1 + i).
    value +=
        payments[j] / ((1 + fraction * i) *
                       std::pow(1 + i, static_cast<long double>(whole + static_cast<long>(j))));
  }
  return value - amountDue;
}

// Finds the rate per period where the discounted payments equal the amount, then returns it as
// percent a year. The value falls as the rate rises, so a positive value at the middle means that
// the root lies higher and low moves up. The payments must add up to more than the amount and the
// root must lie below 10, or the halving closes in on an end of the range.
long double bisectedRate(long double amountDue, const std::vector<long double>& payments,
                         long whole, long double fraction, int perYear) {
  long double low = 0;
  long double high = 10;
  // Two hundred halvings of a range of 10 go well past the precision of long double, so the loop
  // needs no test for convergence.
  for (int step = 0; step < 200; ++step) {
    const long double middle = (low + high) / 2;
    (valueByTerms(amountDue, payments, whole, fraction, middle) > 0 ? low : high) = middle;
  }
  return low * perYear * 100;
}

TEST(ActuarialRateTest, AgreesWithABisectedRootOnEveryFirstPeriod) {
  // Indexed by the value of Period, so the order must follow its enumerators. The figures are
  // written out here to keep the expected rate independent of periodsPerYear.
  const int perYear[] = {12, 24, 52, 26, 4, 1};
  for (const FirstPeriod& c : kFirstPeriods) {
    SCOPED_TRACE(std::string(c.advanced) + " " + c.first + " " + c.period);
    const Outcome result =
        run({"--format", "json", "--period", c.period, "--advanced", c.advanced, "--first", c.first,
             "--first-payment", "412.35", "--final-payment", "100.01", "10000", "480.50", "24"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The odd first and last payments overwrite their places among the 24. The sum is 412.35 + 22
    // * 480.50 + 100.01 = 11083.36, above the 10000 advanced, so a root above 0 exists for the
    // bisection.
    std::vector<long double> payments(24, 480.50L);
    payments.front() = 412.35L;
    payments.back() = 100.01L;
    const Period period = *aprseek::periodNamed(c.period);
    const long double expected =
        bisectedRate(10000, payments, c.whole, c.fraction, perYear[static_cast<int>(period)]);
    // The rate is the first member of the JSON object, so the number starts after the first colon
    // and stold stops at the character that ends it. A null there would make stold throw and fail
    // the test.
    const long double shown = std::stold(result.out.substr(result.out.find(':') + 1));
    EXPECT_NEAR(static_cast<double>(shown), static_cast<double>(expected), 1e-4) << result.out;
  }
}

TEST(ActuarialRateTest, ConvergesAtTheExtremes) {
  struct Case {
    long long amount;
    std::vector<long long> payments;
    aprseek::PeriodSpan first;
    Period period;
  };
  // In the last three cases the payments exceed the amount by just 1, 80 and 4, so the rate is
  // almost 0 and rounding could hide it. The first has no whole period: 1 + i/30 = 1.01 gives i =
  // 0.3 a month, 360 % a year.
  const Case cases[] = {
      {100, {101}, {0, 1.0L / 30}, Period::month},  // a day's interest
      {100, {19000}, {1, 0}, Period::week},         // 982,800 %: close to the highest rate
      {99999999999999, std::vector<long long>(10000, 10000000000), {1, 0}, Period::week},
      {1000000, std::vector<long long>(360, 2778), {1, 0}, Period::month},  // barely above 0
      {500000, std::vector<long long>(12, 41667), {40, 0.5L}, Period::month},
  };
  for (const Case& c : cases) {
    const aprseek::actuarial::Terms terms{c.amount, c.payments, c.first, c.period};
    const aprseek::actuarial::Solution solution = aprseek::actuarial::annualRate(terms);
    ASSERT_EQ(solution.answer, aprseek::actuarial::Answer::rate);
    // The solution is in percent a year; the present value needs the rate per period as a plain
    // fraction.
    const long double i = solution.rate / 100 / aprseek::periodsPerYear(c.period);
    const long double step = 0.0001L / 100 / aprseek::periodsPerYear(c.period);
    const auto amount = static_cast<long double>(c.amount);
    // The present value falls as the rate rises, so a value above the amount one step below the
    // rate and one under it a step above enclose the root within 0.0001 of a point a year. A rate
    // smaller than the step is tested at 0, where the value is the plain sum of the payments.
    EXPECT_GT(aprseek::actuarial::presentValue(terms, i > step ? i - step : 0), amount)
        << solution.rate;
    EXPECT_LT(aprseek::actuarial::presentValue(terms, i + step), amount) << solution.rate;
  }
}

TEST(ActuarialRateTest, AnswersAndDisclosedRates) {
  struct Case {
    std::vector<const char*> arguments;
    int status;
    const char* out;
  };
  // Finding no rate is an answer with status 0; status 1 means that a disclosed rate is not
  // accurate, which includes one given where no rate exists. Payments that add up to exactly the
  // amount, 24 * 200 = 4800, give 0.00. Against 9.685708 the disclosed 9.81 is 0.124 off and
  // passes the 0.125 allowed, while 9.82 is 0.134 off and fails; 9.57 passes from below.
  const Case cases[] = {
      {{"5000", "200", "24"}, 0, "no rate: the payments add up to less than the amount\n"},
      {{"--format", "json", "5000", "200", "24"},
       0,
       "{\"rate\":null,\"answer\":\"no rate: the payments add up to less than the amount\"}\n"},
      {{"4800", "200", "24"}, 0, "0.00\n"},
      {{"--first", "2023-01-02", "--advanced", "2023-01-01", ".01", "99999999999", "1"},
       0,
       "no rate: it would be above 1000000 %\n"},
      {{"--disclosed", "9.81", "5000", "230", "24"},
       0,
       "9.69\ndisclosed 9.81 is accurate: within 1/8 of a point\n"},
      {{"--disclosed", "9.82", "5000", "230", "24"},
       1,
       "9.69\ndisclosed 9.82 is not accurate: more than 1/8 of a point off\n"},
      {{"--disclosed", "12.25", "--advanced", "1978-02-10", "--first", "1978-04-01", "6000", "200",
        "36"},
       1,
       "11.82\ndisclosed 12.25 is not accurate: more than 1/8 of a point off\n"},
      {{"--format", "json", "--disclosed", "9.57", "5000", "230", "24"},
       0,
       "{\"rate\":9.685708,\"tolerance\":0.125,\"accurate\":true}\n"},
      {{"--format", "json", "--disclosed", "1", "5000", "200", "24"},
       1,
       "{\"rate\":null,\"answer\":\"no rate: the payments add up to less than the amount\","
       "\"tolerance\":0.125,\"accurate\":false}\n"},
  };
  for (const Case& c : cases) {
    const Outcome result = run(c.arguments);
    EXPECT_EQ(result.status, c.status) << c.out;
    EXPECT_EQ(result.out, c.out);
    // A failed disclosure is a result too, so its text belongs on the output stream and the error
    // stream stays empty.
    EXPECT_EQ(result.err, "");
  }
}

TEST(ActuarialRateTest, RefusedArgumentsAreNamed) {
  // The counts 0 and 10001 lie just outside the range taken, and a first payment on the day of the
  // advance is refused like an earlier one. The whole text is compared, so the second line
  // pointing to --help must be present in the last two cases and absent from the others.
  const std::vector<std::pair<std::vector<const char*>, const char*>> cases = {
      {{"--advanced", "1978-04-01", "--first", "1978-02-10", "6000", "200", "36"},
       "aprseek: --first '1978-02-10': the first payment must come after the advance (--advanced "
       "'1978-04-01')\n"},
      {{"--advanced", "1978-04-01", "--first", "1978-04-01", "6000", "200", "36"},
       "aprseek: --first '1978-04-01': the first payment must come after the advance (--advanced "
       "'1978-04-01')\n"},
      {{"--advanced", "1978-02-29", "--first", "1978-04-01", "6000", "200", "36"},
       "aprseek: --advanced '1978-02-29': a date YYYY-MM-DD of the calendar is needed\n"},
      {{"--first", "1978-04-01", "6000", "200", "36"},
       "aprseek: --first needs --advanced, the date of the advance\n"},
      {{"5000", "230", "24.5"},
       "aprseek: COUNT '24.5': a whole number of payments from 1 to 10000 is needed\n"},
      {{"5000", "230", "0"},
       "aprseek: COUNT '0': a whole number of payments from 1 to 10000 is needed\n"},
      {{"5000", "230", "10001"},
       "aprseek: COUNT '10001': a whole number of payments from 1 to 10000 is needed\n"},
      {{"-5000", "230", "24"},
       "aprseek: AMOUNT '-5000': an amount above 0 in dollars and cents is needed\n"},
      {{"5000", "0.00", "24"},
       "aprseek: PAYMENT '0.00': an amount above 0 in dollars and cents is needed\n"},
      {{"5000", "230.001", "24"},
       "aprseek: PAYMENT '230.001': an amount above 0 in dollars and cents is needed\n"},
      {{"--final-payment", "0", "5000", "230", "24"},
       "aprseek: --final-payment '0': an amount above 0 in dollars and cents is needed\n"},
      {{"--first-payment", "1e3", "5000", "230", "24"},
       "aprseek: --first-payment '1e3': an amount above 0 in dollars and cents is needed\n"},
      {{"--first-payment", "250", "--final-payment", "280", "5000", "230", "1"},
       "aprseek: with COUNT 1 the first payment is the final one: give only one of "
       "--first-payment and --final-payment\n"},
      {{"--disclosed", "9.6.9", "5000", "230", "24"},
       "aprseek: --disclosed '9.6.9': a rate in points such as 9.69 is needed\n"},
      {{"--period", "day", "5000", "230", "24"},
       "aprseek: option --period takes month, semimonth, week, 2week, quarter or year, not "
       "'day'\nTry 'aprseek --help' for more information.\n"},
      {{"--actuarial=yes", "5000", "230", "24"},
       "aprseek: option --actuarial takes no value\nTry 'aprseek --help' for more information.\n"},
  };
  for (const auto& [arguments, message] : cases) {
    const Outcome result = run(arguments);
    // Status 2 keeps a refused command line apart from the 1 of an inaccurate disclosed rate.
    EXPECT_EQ(result.status, 2) << message;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, message);
  }
}

TEST(ActuarialRateTest, ItsOptionsGoOnlyWithIt) {
  // Parsed directly, because run would put --actuarial in front and make the option valid.
  const console::CommandLineAnswer answer = console::answerCommandLine(
      aprseek::commandLine(), std::vector<const char*>{"--period", "week", "5000", "230", "24"});
  EXPECT_EQ(answer.status, 2);
  EXPECT_EQ(answer.err.substr(0, answer.err.find('\n')),
            "aprseek: option --period goes only with --actuarial");
}

}  // namespace
