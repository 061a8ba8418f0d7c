// The kept job's offsets: taken_ <= given_ <= the job's size at every step.
#include "console/printer/kept_job.hpp"

#include <algorithm>

#include "console/printer/device_write.hpp"

namespace console {

std::size_t KeptJob::add(std::string_view bytes) {
  const std::size_t before = job_.size();
  job_ += bytes;
  return before;
}

void KeptJob::dropFrom(std::size_t before) {
  job_.resize(std::min(before, job_.size()));
  given_ = std::min(given_, job_.size());
  taken_ = std::min(taken_, job_.size());
}

void KeptJob::deliver(PrinterSystem& system, int fd) {
  std::string_view rest = std::string_view(job_).substr(given_);
  try {
    sendBytes(system, fd, rest);
  } catch (const ConsoleError&) {
    given_ = job_.size() - rest.size();
    throw;
  }
  given_ = job_.size();
}

void KeptJob::takenAllBut(std::size_t unread) {
  taken_ = given_ - std::min(unread, given_ - taken_);
}

void KeptJob::clear() {
  job_.clear();
  taken_ = 0;
  given_ = 0;
}

}  // namespace console
