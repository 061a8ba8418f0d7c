// aprseek --actuarial from arbitrary arguments: either raw words (the input split at NUL bytes) or
// options and operands built from the bytes, mostly well formed. Properties: it never crashes;
// --help or --version among the words may answer at once (status 0, text on stdout); a refusal is
// status 2, nothing on stdout and one "aprseek: " line on stderr; taken terms give a
// rate whose value of the payments brackets the amount within 0.0001 of a point, or a "no rate"
// answer that holds (payments that add up to less, or a rate above the highest); status 1 only for
// a disclosed rate more than the tolerance off.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "calculators/aprseek/actuarial_command.hpp"
#include "calculators/aprseek/command.hpp"
#include "console/command_line/command_line.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

namespace actuarial = aprseek::actuarial;

// Takes bytes from the front of the input; 0 once it is used up.
struct Bytes {
  const std::uint8_t* data;
  std::size_t size;
  unsigned next() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
};

std::string twoDigits(unsigned value) {
  return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
         static_cast<char>('0' + value % 10);
}

// A date near the calendar's edges: years around leap rules, months and days one past the end.
std::string dateFrom(Bytes& bytes) {
  static const unsigned kYears[] = {1900, 1978, 1999, 2000, 2023, 2024, 1, 9999};
  const unsigned year = kYears[bytes.next() % 8] + bytes.next() % 3;
  std::string text = std::to_string(year);
  while (text.size() < 4) text.insert(0, "0");
  return text + "-" + twoDigits(bytes.next() % 14) + "-" + twoDigits(bytes.next() % 33);
}

// Digits with a point somewhere, or none.
std::string figureFrom(Bytes& bytes) {
  const unsigned length = 1 + bytes.next() % 14;
  const unsigned point = bytes.next() % 18;
  std::string text;
  for (unsigned i = 0; i < length; ++i) {
    if (i == point) text += '.';
    text += static_cast<char>('0' + bytes.next() % 10);
  }
  return text;
}

std::vector<std::string> builtArguments(Bytes& bytes) {
  static const char* kPeriods[] = {"month", "semimonth", "week", "2week", "quarter", "year", "day"};
  std::vector<std::string> words{"--actuarial"};
  const unsigned present = bytes.next();
  if (present & 1) words.insert(words.end(), {"--advanced", dateFrom(bytes)});
  if (present & 2) words.insert(words.end(), {"--first", dateFrom(bytes)});
  if (present & 4) words.insert(words.end(), {"--first-payment", figureFrom(bytes)});
  if (present & 8) words.insert(words.end(), {"--final-payment", figureFrom(bytes)});
  if (present & 16) words.insert(words.end(), {"--period", kPeriods[bytes.next() % 7]});
  if (present & 32) words.insert(words.end(), {"--disclosed", figureFrom(bytes)});
  if (present & 64) words.insert(words.end(), {"--format", "json"});
  words.push_back(figureFrom(bytes));
  words.push_back(figureFrom(bytes));
  words.push_back(std::to_string(bytes.next() % 2 == 0 ? bytes.next() % 40 : bytes.next() * 60));
  return words;
}

// The value of the payments is above the amount just below the rate and below it just above.
void checkRate(const actuarial::Terms& terms, long double rate) {
  const long double perPoint = 1.0L / 100 / aprseek::periodsPerYear(terms.period);
  const long double i = rate * perPoint;
  const long double near = 0.0001L * perPoint;
  const auto amount = static_cast<long double>(terms.amount);
  fuzz::check(rate >= 0 && rate <= actuarial::kHighestRate);
  if (i > near) fuzz::check(actuarial::presentValue(terms, i - near) >= amount);
  fuzz::check(actuarial::presentValue(terms, i + near) <= amount);
}

void checkNoRate(const actuarial::Terms& terms, actuarial::Answer answer) {
  long long sum = 0;
  for (const long long payment : terms.payments) sum += payment;
  if (answer == actuarial::Answer::belowZero) return fuzz::check(sum < terms.amount);
  const long double highest = actuarial::kHighestRate / 100 / aprseek::periodsPerYear(terms.period);
  fuzz::check(actuarial::presentValue(terms, highest) > static_cast<long double>(terms.amount));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Bytes bytes{data + 1, size - 1};
  std::vector<std::string> words;
  if (data[0] % 4 == 0) {
    words = fuzz::splitAtNul(data + 1, size - 1);
    words.insert(words.begin(), "--actuarial");
  } else {
    words = builtArguments(bytes);
  }
  std::vector<const char*> arguments;
  for (const std::string& word : words) arguments.push_back(word.c_str());

  const console::CommandLineAnswer answer =
      console::answerCommandLine(aprseek::commandLine(), arguments);
  if (!answer.arguments) {
    if (answer.status == 0) {  // --help or --version, answered where it stands
      fuzz::check(answer.err.empty() && !answer.out.empty());
      fuzz::check(std::find_if(words.begin(), words.end(), [](const std::string& word) {
                    return word == "--help" || word == "--version";
                  }) != words.end());
      return 0;
    }
    fuzz::check(answer.status == console::kUsageStatus && answer.out.empty());
    fuzz::check(answer.err.starts_with("aprseek: "));
    return 0;
  }
  std::ostringstream out;
  std::ostringstream err;
  console::CommandIo io{out, err};
  const int status = aprseek::runCommand(*answer.arguments, io);
  if (answer.arguments->form->key != "actuarial") return 0;  // the plain form: its own fuzzers
  const aprseek::ActuarialRequest request = aprseek::takeActuarial(*answer.arguments);
  if (!request.refusal.empty()) {
    fuzz::check(status == console::kUsageStatus && out.str().empty());
    const std::string message = err.str();
    fuzz::check(message.starts_with("aprseek: ") && message.find('\n') == message.size() - 1);
    fuzz::check(!fuzz::hasControlCharacter(message.substr(0, message.size() - 1)));
    return 0;
  }
  fuzz::check(err.str().empty() && out.str().ends_with("\n"));
  const actuarial::Solution solution = actuarial::annualRate(request.terms);
  if (solution.answer == actuarial::Answer::rate) {
    checkRate(request.terms, solution.rate);
  } else {
    checkNoRate(request.terms, solution.answer);
  }
  const bool found = solution.answer == actuarial::Answer::rate;
  const bool accurate = found && request.disclosed &&
                        std::fabs(*request.disclosed - solution.rate) <= actuarial::kTolerance;
  fuzz::check(status == (request.disclosed && !accurate ? 1 : 0));
  return 0;
}
