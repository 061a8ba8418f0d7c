// LOANTAB's one error handler.
#pragma once

#include <cstdint>
#include <optional>

#include "console/console.hpp"
#include "console/errors.hpp"

namespace loantab {

/// A printer fault shows the fault screen and resumes the failed output step, or ends the
/// program on "Q"; every other error gives up. One for each installation: it remembers how far
/// the keys were taken when it last resumed.
class PrinterFaultHandler {
 public:
  explicit PrinterFaultHandler(console::Console& console);
  console::HandlerResult operator()(console::ErrorCode code);

 private:
  console::Console& console_;
  std::optional<std::uint64_t> keysTakenAtRetry_;
};

}  // namespace loantab
