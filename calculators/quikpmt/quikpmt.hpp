// QUIKPMT: the monthly payment and the total interest of a loan repaid in level monthly payments.
#pragma once

#include <optional>

#include "console/console.hpp"
#include "console/number.hpp"

namespace quikpmt {

/// In place of the results, for terms that give no payment.
inline constexpr const char* kNoPayment = "NO PAYMENT CAN BE FIGURED FOR THESE TERMS";

struct Payment {
  console::Single payment;   // monthly, rounded to cents
  console::Single interest;  // payment x months - amount, rounded to cents
};

/// The payment and interest for the typed amount, months and annual percentage rate, each step
/// stored as a single. Raises the arithmetic faults (an entry or result beyond the single range,
/// a rate of -1200 or below that gives the power no real result).
Payment computePayment(double amount, double months, double rate);
/// The same, or nothing for terms that give no payment (kNoPayment in place of the results).
std::optional<Payment> paymentFor(double amount, double months, double rate);

/// The program: title, entries, result, run again.
void run(console::Console& console);

}  // namespace quikpmt
