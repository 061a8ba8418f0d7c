// The kept job's offsets: taken_ <= given_ <= the job's size at every step.
#include "console/printer/kept_job.hpp"

#include <algorithm>

#include "console/printer/device_write.hpp"

namespace console {

void KeptJob::add(std::string_view bytes, const std::function<void()>& send) {
  const std::size_t before = job_.size();
  job_ += bytes;
  try {
    send();
  } catch (const ConsoleError&) {
    job_.resize(before);
    given_ = std::min(given_, before);
    taken_ = std::min(taken_, before);
    throw;
  }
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
