// The in-memory printer of the tests.
#include "console/headless/memory_printer.hpp"

namespace console {

void MemoryPrinter::failAt(std::size_t index, ErrorCode code) {
  failIndex_ = index;
  failCode_ = code;
}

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
  if (failIndex_ && *failIndex_ == bytes_.size()) {
    failIndex_.reset();
    raise(failCode_);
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
