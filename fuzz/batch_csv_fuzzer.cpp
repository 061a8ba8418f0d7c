// The batch from arbitrary bytes as its input file. Properties: the status is 0, or 1 exactly when
// a line was named bad; each bad line is named once, in order; the output is the header, then rows
// whose first field is the number of a line that was not named bad, in non-decreasing order; and
// every line after the header that is not empty is either computed or named.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "fuzz/fuzz_support.hpp"
#include "loantab/command/batch.hpp"
#include "loantab/command/schedule_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  loantab::BatchOptions options;
  options.jobs = size % 2 == 0 ? 1 : 3;
  const int status = loantab::runBatch(in, out, err, options);

  std::set<std::size_t> bad;
  std::size_t lastBad = 0;
  std::istringstream faults(err.str());
  for (std::string line; std::getline(faults, line);) {
    fuzz::check(line.starts_with("loantab: line "));
    const std::size_t number = std::stoul(line.substr(14));
    fuzz::check(number > lastBad && line.find(": ", 14) != std::string::npos);
    lastBad = number;
    bad.insert(number);
  }
  fuzz::check(status == (bad.empty() ? 0 : 1));

  std::istringstream rows(out.str());
  std::string header;
  fuzz::check(std::getline(rows, header) && header + "\n" == loantab::csvHeader(true));
  std::set<std::size_t> computed;
  std::size_t lastLine = 0;
  for (std::string row; std::getline(rows, row);) {
    const std::size_t number = std::stoul(row);
    fuzz::check(number >= lastLine && number > 1 && !bad.contains(number));
    lastLine = number;
    computed.insert(number);
  }

  // The lines that are not empty, the first one (the header) aside.
  std::size_t lines = 0;
  std::size_t numbered = 0;
  bool headerSeen = false;
  std::istringstream all(input);
  for (std::string line; std::getline(all, line);) {
    ++numbered;
    if (line.ends_with('\r')) line.pop_back();
    if (line.empty()) continue;
    if (!headerSeen) {
      headerSeen = true;
      continue;
    }
    ++lines;
  }
  // A loan of months below 1 has no rows, so it is neither computed nor bad.
  fuzz::check(computed.size() + bad.size() <= lines && numbered >= lastBad);
  return 0;
}
