// The loop over the payments of a ledger that pays off to the last cent, with extra payments to
// principal, written once for both arithmetics. An arithmetic supplies the money type and how
// each figure is formed from others (where the legacy one rounds to a single, the exact one to
// cents). The schedule ends in the month the balance is paid: that month pays the balance and
// its interest, its extra only what the payment leaves.
#pragma once

#include <cstddef>
#include <vector>

#include "console/number.hpp"
#include "loantab/ledger.hpp"
#include "loantab/loan_terms.hpp"

namespace loantab {

/// The rows of a ledger and what they paid in all.
template <class Money>
struct PaidRows {
  std::vector<KeptRow> rows;
  Money totalPaid;      // every payment and extra
  Money totalInterest;  // totalPaid less the amount
};

/// Arith has Money and, for money values: interest(owed); covers(owed, interest, payment, extra)
/// (the balance and its interest are at most the payment and the extra, in size); rest(owed,
/// interest, part) = owed + interest - part; difference(a, b); balance(owed, principal, extra);
/// sum(a, b); sum(a, b, c); amount(money) as an Amount. extras holds one value per month.
template <class Arith>
PaidRows<typename Arith::Money> payMonths(const Arith& arith, const LoanTerms& terms,
                                          std::size_t months, const typename Arith::Money& amount,
                                          const typename Arith::Money& payment,
                                          const std::vector<typename Arith::Money>& extras) {
  using Money = typename Arith::Money;
  struct Paid {
    Money payment, extra;
  };
  const Money zero{};
  PaidRows<Money> result;
  std::vector<Paid> paid;
  Money owed = amount;
  Money interestToDate = zero;
  Money yearInterest = zero;
  console::Single monthIndex = terms.firstMonthIndex;
  console::Single year = terms.firstYear;
  for (std::size_t k = 1; k <= months; ++k) {
    const Money interest = arith.interest(owed);
    Money pay = payment;
    Money extra = extras[k - 1];
    const bool last = k == months || arith.covers(owed, interest, pay, extra);
    // The last month's principal is what is left of the balance, formed from the balance itself
    // so that a rounding of the payment leaves no residue behind it.
    Money principal = arith.difference(pay, interest);
    if (last && arith.covers(owed, interest, pay, zero)) {
      pay = arith.rest(owed, interest, zero);
      extra = zero;
      principal = owed;
    } else if (last && arith.covers(owed, interest, pay, extra)) {
      extra = arith.difference(owed, principal);
    } else if (last) {
      pay = arith.rest(owed, interest, extra);
      principal = arith.difference(owed, extra);
    }
    const Money balance = arith.balance(owed, principal, extra);
    interestToDate = arith.sum(interestToDate, interest);
    yearInterest = arith.sum(yearInterest, interest);
    KeptRow& kept = result.rows.emplace_back();
    kept.row.paymentNumber = static_cast<console::Ext>(k);
    kept.row.monthIndex = monthIndex;
    kept.row.year = year;
    kept.row.payment = arith.amount(pay);
    kept.row.interest = arith.amount(interest);
    kept.row.principal = arith.amount(principal);
    kept.row.extra = arith.amount(extra);
    kept.row.balance = arith.amount(balance);
    kept.row.interestToDate = arith.amount(interestToDate);
    kept.row.last = last;
    kept.yearInterest = arith.amount(yearInterest);
    paid.push_back({pay, extra});
    owed = balance;
    monthIndex = console::Ext(monthIndex) + 1;
    if (monthIndex > 11) {
      monthIndex = 0;
      year = console::Ext(year) + 1;
      yearInterest = zero;
    }
    if (last) break;
  }
  // What is still due after each row: the payments and extras of the rows after it.
  Money due = zero;
  for (std::size_t i = paid.size(); i-- > 0;) {
    result.rows[i].row.due = arith.amount(due);
    due = arith.sum(due, paid[i].payment, paid[i].extra);
  }
  result.totalPaid = due;
  result.totalInterest = arith.difference(due, amount);
  return result;
}

}  // namespace loantab
