// loantab's what-if options from bytes: a loan the entry checks take, the arithmetic, and extra
// payments and lumps that are either well formed or raw bytes, run as the command line runs
// them, with the plain schedule of the same arithmetic beside. Properties: the run succeeds or
// refuses with status 2 and one message naming loantab; a schedule's rows are numbered from 1 and
// never more than the months; no balance is below zero; in exact cents each row holds (payment
// = interest + principal, the balance before it less principal and extra = its balance) and the
// last balance is 0.00 (with extras in the legacy singles, within a cent); with extras the
// schedule is no longer than the plain one.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "console/command_line/command_line.hpp"
#include "fuzz/fuzz_support.hpp"
#include "loantab/command/command.hpp"

namespace {

constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

struct Run {
  int status = 0;
  std::string out;
  std::string err;
};

Run run(const std::vector<std::string>& words) {
  std::vector<const char*> arguments;
  for (const std::string& word : words) arguments.push_back(word.c_str());
  const console::CommandLineAnswer answer =
      console::answerCommandLine(loantab::commandLine(), arguments);
  if (!answer.arguments) return {answer.status, answer.out, answer.err};
  std::ostringstream out;
  std::ostringstream err;
  console::CommandIo io{out, err};
  const int status = loantab::runCommand(*answer.arguments, io);
  return {status, out.str(), err.str()};
}

// "1234.56" in cents; every figure of the CSV has two decimals.
long long cents(const std::string& figure) {
  const std::size_t point = figure.find('.');
  fuzz::check(point != std::string::npos && point + 3 == figure.size());
  return std::stoll(figure.substr(0, point)) * 100 + std::stoll(figure.substr(point + 1));
}

std::vector<std::vector<std::string>> rows(const std::string& csv) {
  std::vector<std::vector<std::string>> table;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
      if (c == ',') {
        fields.emplace_back();
      } else {
        fields.back() += c;
      }
    }
    table.push_back(fields);
  }
  return table;
}

// An amount with two decimals, or none when they are 00.
std::string money(FuzzedDataProvider& bytes, int most) {
  const int whole = bytes.ConsumeIntegralInRange(0, most);
  const int hundredths = bytes.ConsumeIntegralInRange(0, 99);
  std::string text = std::to_string(whole);
  if (hundredths > 0)
    text += "." + std::to_string(hundredths / 10) + std::to_string(hundredths % 10);
  return text;
}

long long moneyCents(const std::string& text) {
  return text.find('.') == std::string::npos ? std::stoll(text) * 100 : cents(text);
}

std::string when(FuzzedDataProvider& bytes) {
  const std::string year = std::to_string(bytes.ConsumeIntegralInRange(1988, 2050));
  return std::string(kMonths[bytes.ConsumeIntegralInRange(0, 11)]) + " " + year;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider bytes(data, size);
  const bool exact = bytes.ConsumeBool();
  const std::string amount = money(bytes, 500000);
  const std::string rate = std::to_string(bytes.ConsumeIntegralInRange(0, 50)) + "." +
                           std::to_string(bytes.ConsumeIntegralInRange(0, 999));
  const int months = bytes.ConsumeIntegralInRange(1, 600);
  const std::string first = when(bytes);
  std::vector<std::string> options = {"--format", "csv", "--arith", exact ? "exact" : "legacy"};
  for (int i = bytes.ConsumeIntegralInRange(0, 4); i > 0; --i) {
    const bool lump = bytes.ConsumeBool();
    std::string value;
    if (bytes.ConsumeBool()) {
      value = bytes.ConsumeRandomLengthString(24);  // raw: the parser's refusals
    } else if (lump) {
      value = money(bytes, 200000) + "@" + when(bytes);
    } else {
      value = money(bytes, 5000);
      if (bytes.ConsumeBool()) {
        value += "@" + std::to_string(bytes.ConsumeIntegralInRange(0, 610));
        if (bytes.ConsumeBool())
          value += "-" + std::to_string(bytes.ConsumeIntegralInRange(0, 610));
      }
    }
    options.push_back(lump ? "--lump" : "--extra");
    options.push_back(value);
  }
  const std::vector<std::string> loan = {amount, rate, std::to_string(months), first};
  std::vector<std::string> words = options;
  words.insert(words.end(), loan.begin(), loan.end());

  const Run what_if = run(words);
  if (what_if.status != 0) {
    fuzz::check(what_if.status == console::kUsageStatus && what_if.out.empty());
    fuzz::check(what_if.err.starts_with("loantab: ") && what_if.err.ends_with("\n"));
    fuzz::check(!fuzz::hasControlCharacter(what_if.err.substr(0, what_if.err.find('\n'))));
    return 0;
  }
  fuzz::check(what_if.err.empty());
  const bool withExtras =
      what_if.out.starts_with("number,month,year,payment,interest,principal,extra");
  const auto table = rows(what_if.out);
  fuzz::check(!table.empty() && table.size() <= static_cast<std::size_t>(months));
  const std::size_t balance = withExtras ? 7 : 6;
  long long before = moneyCents(amount);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto& row = table[i];
    fuzz::check(row.size() == (withExtras ? 10u : 9u) && row[0] == std::to_string(i + 1));
    fuzz::check(!row[balance].starts_with('-'));
    if (!exact) continue;
    const long long extra = withExtras ? cents(row[6]) : 0;
    fuzz::check(cents(row[3]) == cents(row[4]) + cents(row[5]));
    fuzz::check(before - cents(row[5]) - extra == cents(row[balance]));
    before = cents(row[balance]);
  }
  // Exact cents end at 0.00; the legacy singles with extras within a cent of it.
  if (exact) fuzz::check(table.back()[balance] == "0.00");
  if (withExtras) fuzz::check(cents(table.back()[balance]) <= 1);
  if (withExtras) {
    std::vector<std::string> plain = {"--format", "csv", "--arith", exact ? "exact" : "legacy"};
    plain.insert(plain.end(), loan.begin(), loan.end());
    fuzz::check(table.size() <= rows(run(plain).out).size());
  }
  return 0;
}
