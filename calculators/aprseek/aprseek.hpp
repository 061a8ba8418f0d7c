// APRSEEK: the annual interest rate implied by a loan's amount, level monthly payment and months,
// found by a coarse search over whole percentages and a fine one in small steps of the monthly
// rate.
#pragma once

#include <functional>
#include <optional>

#include "console/console.hpp"
#include "console/number.hpp"

namespace aprseek {

// The answers in place of a rate. The too-small one is three rows with the months in the second.
inline constexpr const char* kOutOfRange = "OUT OF RANGE. APR GREATER THAN 50%";
inline constexpr const char* kNoRate = "RATE CANNOT BE FOUND FOR THESE ENTRIES";
inline constexpr const char* kTooSmall = "MONTHLY PAYMENT TOO SMALL TO";
inline constexpr const char* kPayOffIn = "PAY OFF LOAN IN";
inline constexpr const char* kMonthsEnd = "MONTHS.";

/// The three entries as stored.
struct Loan {
  console::Single amount;
  console::Single payment;
  console::Single months;
};

/// Stores the typed values; 6 when one lies beyond the single range.
Loan storeLoan(double amount, double payment, double months);

/// True when months x payment does not reach the amount.
bool paymentTooSmall(const Loan& loan);

/// amount x r / (1 - (1 + r) ^ -months), wholly in extended precision, stored once.
console::Single paymentAt(const Loan& loan, console::Single monthlyRate);

/// The annual percentage rate rounded to hundredths, or nothing when it lies above 50.
/// Raises the arithmetic faults of paymentAt (months 0 with an amount of 0 or below divides by 0).
std::optional<console::Single> findRate(const Loan& loan);

/// What the entries come to: a rate, or the answer shown in its place.
enum class Outcome { rate, tooSmall, outOfRange, noRate };
struct Answer {
  Outcome outcome = Outcome::noRate;
  console::Single rate;    // for Outcome::rate
  console::Single months;  // for Outcome::tooSmall, as stored
};

/// The payment gate, then the search; beforeSearch runs between them. Entries the arithmetic
/// cannot take (months 0 with no amount, a value beyond the single range) give Outcome::noRate.
Answer answerFor(double amount, double payment, double months,
                 const std::function<void()>& beforeSearch = {});

/// The program: title, entries, the rate or a message, run again.
void run(console::Console& console);

}  // namespace aprseek
