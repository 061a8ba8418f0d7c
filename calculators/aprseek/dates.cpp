#include "calculators/aprseek/dates.hpp"

#include <array>
#include <cctype>

namespace aprseek {

namespace {

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int monthLength(int year, int month) {
  static constexpr std::array<int, 12> kLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : kLengths[static_cast<std::size_t>(month - 1)];
}

// The digits of text as a number; nothing unless every character is a digit.
std::optional<int> digits(std::string_view text) {
  int value = 0;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Days since 1 March of year 0, so that a leap day comes last in its year.
long dayNumber(const Date& date) {
  const long year = date.month <= 2 ? date.year - 1 : date.year;
  const long era = year / 400;
  const long yearOfEra = year - era * 400;
  const long monthFromMarch = (date.month + 9) % 12;
  const long dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
  return era * 146097 + yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
}

// The whole calendar months from earlier back from later: the most whose start is not before
// earlier.
int wholeMonthsBetween(const Date& earlier, const Date& later) {
  int months = (later.year - earlier.year) * 12 + later.month - earlier.month;
  while (months > 0 && monthsBefore(later, months) < earlier) --months;
  return months;
}

}  // namespace

std::optional<Date> parseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const std::optional<int> year = digits(text.substr(0, 4));
  const std::optional<int> month = digits(text.substr(5, 2));
  const std::optional<int> day = digits(text.substr(8, 2));
  if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12 || *day < 1 ||
      *day > monthLength(*year, *month)) {
    return std::nullopt;
  }
  return Date{*year, *month, *day};
}

long daysBetween(const Date& from, const Date& to) { return dayNumber(to) - dayNumber(from); }

Date monthsBefore(const Date& date, int months) {
  const int index = date.year * 12 + date.month - 1 - months;
  Date earlier{index / 12, index % 12 + 1, 1};
  const int length = monthLength(earlier.year, earlier.month);
  const bool lastDay = date.day == monthLength(date.year, date.month);
  earlier.day = lastDay || date.day > length ? length : date.day;
  return earlier;
}

std::optional<Period> periodNamed(std::string_view name) {
  struct Named {
    std::string_view name;
    Period period;
  };
  static constexpr std::array<Named, 6> kNames = {{{"month", Period::month},
                                                   {"semimonth", Period::semimonth},
                                                   {"week", Period::week},
                                                   {"2week", Period::twoWeeks},
                                                   {"quarter", Period::quarter},
                                                   {"year", Period::year}}};
  for (const Named& named : kNames) {
    if (named.name == name) return named.period;
  }
  return std::nullopt;
}

int periodsPerYear(Period period) {
  switch (period) {
    case Period::month:
      return 12;
    case Period::semimonth:
      return 24;
    case Period::week:
      return 52;
    case Period::twoWeeks:
      return 26;
    case Period::quarter:
      return 4;
    case Period::year:
      return 1;
  }
  return 12;
}

// Months are counted back from the later date; what is left short of a whole month is a count of
// days, and a month's fraction takes every month as 30 days. A semimonth is half a month or 15
// days, a quarter three months of 30 days each; a year's rest is whole months over 12 when it is a
// whole number of months, else its days over 365. Weeks are 7 days, counted from the days alone.
PeriodSpan periodsBetween(const Date& earlier, const Date& later, Period period) {
  if (period == Period::week || period == Period::twoWeeks) {
    const long length = period == Period::week ? 7 : 14;
    const long days = daysBetween(earlier, later);
    return {days / length, static_cast<long double>(days % length) / length};
  }
  const int months = wholeMonthsBetween(earlier, later);
  const long days = daysBetween(earlier, monthsBefore(later, months));
  switch (period) {
    case Period::semimonth: {
      const long half = days >= 15 ? 1 : 0;
      return {2L * months + half, static_cast<long double>(days - 15 * half) / 15};
    }
    case Period::quarter:
      return {months / 3, static_cast<long double>(30 * (months % 3) + days) / 90};
    case Period::year: {
      const int years = months / 12;
      if (days == 0) return {years, static_cast<long double>(months % 12) / 12};
      return {
          years,
          static_cast<long double>(daysBetween(earlier, monthsBefore(later, 12 * years))) / 365};
    }
    case Period::month:
    case Period::week:
    case Period::twoWeeks:
      break;
  }
  return {months, static_cast<long double>(days) / 30};
}

}  // namespace aprseek
