// The kept job's offsets: taken_ <= given_ <= the job's size at every step.
#include "console/printer/kept_job.hpp"

#include <algorithm>
#include <vector>

#include "console/printer/device_write.hpp"

namespace console {

void KeptJob::add(std::string_view& bytes, const std::function<std::string(std::uint8_t)>& piece,
                  const std::function<void()>& send) {
  const std::size_t before = job_.size();
  std::vector<std::size_t> ends;  // where the piece of each byte ends in the job
  ends.reserve(bytes.size());
  for (char byte : bytes) {
    job_ += piece(static_cast<std::uint8_t>(byte));
    ends.push_back(job_.size());
  }
  try {
    send();
  } catch (const ConsoleError&) {
    // Counts the bytes whose piece ends at or before given_. With before 10, ends 12, 14, 16 and
    // given_ 15, kept is 2: the job is cut to 14, and the half-sent third byte stays in the
    // caller's view.
    const auto kept =
        static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), given_) - ends.begin());
    const std::size_t size = kept > 0 ? ends[kept - 1] : before;
    job_.resize(size);
    given_ = std::min(given_, size);
    taken_ = std::min(taken_, size);
    bytes.remove_prefix(kept);
    throw;
  }
  bytes = {};
}

void KeptJob::deliver(PrinterSystem& system, int fd) {
  std::string_view rest = std::string_view(job_).substr(given_);
  try {
    sendBytes(system, fd, rest);
  } catch (const ConsoleError&) {
    // sendBytes drops what got out from the front of rest, so a 10-byte job with 4 left gives 6.
    given_ = job_.size() - rest.size();
    throw;
  }
  given_ = job_.size();
}

void KeptJob::takenAllBut(std::size_t unread) {
  // The min keeps taken_ from moving back: given_ 10, taken_ 6 and unread 9 leave it at 6.
  taken_ = given_ - std::min(unread, given_ - taken_);
}

void KeptJob::clear() {
  job_.clear();
  taken_ = 0;
  given_ = 0;
}

}  // namespace console
