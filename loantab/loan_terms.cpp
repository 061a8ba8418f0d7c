// The month names, split from one comma-separated text, and the figures derived from the terms.
#include "loantab/loan_terms.hpp"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "console/rate.hpp"

namespace loantab {

using console::Ext;

namespace {

constexpr const char* kMonthList = " JAN,FEB,MAR,APR,MAY,JUN,JUL,AUG,SEP,OCT,NOV,DEC";

std::array<std::string, 12> splitMonthNames(std::string_view list) {
  std::array<std::string, 12> names;
  for (std::string& name : names) {
    const std::size_t comma = std::min(list.find(','), list.size());
    std::string_view field = list.substr(0, comma);
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    name = field;
    list.remove_prefix(std::min(comma + 1, list.size()));
  }
  return names;
}

}  // namespace

const std::array<std::string, 12>& monthNames() {
  static const std::array<std::string, 12> names = splitMonthNames(kMonthList);
  return names;
}

void lookUpFirstMonth(LoanTerms& terms) {
  // A text that names no month starts the schedule in January.
  const auto& names = monthNames();
  std::size_t index = 0;
  while (index < names.size() && terms.monthText != names[index]) ++index;
  if (index == names.size()) index = 0;
  terms.firstMonthIndex = static_cast<Ext>(index);
  terms.firstMonthNumber = static_cast<Ext>(index + 1);
}

void deriveMonthlyRate(LoanTerms& terms) {
  terms.monthlyRate = console::monthlyRateOf(terms.annualRate);
}

}  // namespace loantab
