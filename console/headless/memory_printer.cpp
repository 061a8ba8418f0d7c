// The in-memory printer of the tests.
#include "console/headless/memory_printer.hpp"

namespace console {

// Each fail method arms a failure that open, write or finish uses up before raising it, so a retry
// can succeed.
void MemoryPrinter::failAt(std::size_t index, ErrorCode code) { failures_[index] = code; }

void MemoryPrinter::failOpen(ErrorCode code) { openFailure_ = code; }

void MemoryPrinter::open() {
  if (absent_) raise(ErrorCode::deviceUnavailable);
  if (openFailure_) {
    const ErrorCode code = *openFailure_;
    openFailure_.reset();
    raise(code);
  }
  open_ = true;
  ++opens_;
}

void MemoryPrinter::write(std::uint8_t byte) {
  // The key is the count of accepted bytes: after failAt(2, code), two writes pass and the third
  // raises. Without the erase before raise, index 2 would fail on every retry.
  if (const auto failure = failures_.find(bytes_.size()); failure != failures_.end()) {
    const ErrorCode code = failure->second;
    failures_.erase(failure);
    raise(code);
  }
  bytes_ += static_cast<char>(byte);
}

void MemoryPrinter::failFinish(ErrorCode code, int times) {
  finishFailure_ = code;
  finishFailures_ = times;
}

void MemoryPrinter::finish() {
  if (finishFailures_ > 0) {
    --finishFailures_;
    raise(finishFailure_);
  }
  ++finishes_;
}

void MemoryPrinter::close() { open_ = false; }

}  // namespace console
