// Calendar dates and the unit periods between two of them, counted the way the actuarial rate
// counts the first period of a loan: whole unit periods back from the later date, the rest a
// fraction of a unit period.
#pragma once

#include <optional>
#include <string_view>

namespace aprseek {

/// A day of the proleptic Gregorian calendar.
struct Date {
  int year = 1;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to the month's length
  auto operator<=>(const Date&) const = default;
};

/// "YYYY-MM-DD" with a year from 1 to 9999; nothing for any other text or a day the calendar has
/// not (1978-02-29, 2000-13-01).
std::optional<Date> parseDate(std::string_view text);

/// The number of days from `from` to `to`, negative when `to` comes first.
long daysBetween(const Date& from, const Date& to);

/// The date `months` calendar months before `date`: the same day of that month, or its last day
/// when the month is shorter or when `date` is the last day of its own month (so from 30 April one
/// month back is 31 March).
Date monthsBefore(const Date& date, int months);

/// The unit periods the payments can come at.
enum class Period { month, semimonth, week, twoWeeks, quarter, year };

/// The period named on the command line ("month", "semimonth", "week", "2week", "quarter",
/// "year").
std::optional<Period> periodNamed(std::string_view name);

/// How many unit periods come in a year: 12, 24, 52, 26, 4, 1.
int periodsPerYear(Period period);

/// A span of time in unit periods: whole ones and a fraction of one, from 0 to 1 (a month's
/// remaining 30 days of a 31-day month make a fraction of 1, not a whole month).
struct PeriodSpan {
  long whole = 0;
  long double fraction = 0;
};

/// The span from `earlier` to `later` (later must not come first).
PeriodSpan periodsBetween(const Date& earlier, const Date& later, Period period);

}  // namespace aprseek
