// A program on the headless host fed random keys, with printer faults injected: the first two
// bytes pick the printed byte at which the printer fails, the third its code (or a failed open,
// or failures at the end of the job), the rest are keys. The run ends cleanly when the keys run
// out. Properties: no crash, no undefined behaviour, no exception escapes; the exit status is an
// orderly end (0), the fatal error stop (1) or the break (130); the cursor stays on the screen.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "console/headless/headless_run.hpp"
#include "console/program.hpp"
#include "fuzz/fuzz_keys.hpp"

namespace fuzz {

inline int fuzzProgram(const std::function<void(console::Console&)>& entry, const char* name,
                       const std::uint8_t* data, std::size_t size) {
  using console::ErrorCode;
  constexpr std::array<ErrorCode, 4> kFaults = {ErrorCode::deviceTimeout, ErrorCode::deviceFault,
                                                ErrorCode::outOfPaper, ErrorCode::deviceIoError};
  if (size < 3) return 0;
  console::HeadlessRun run(name);
  const std::size_t failAt = static_cast<std::size_t>(data[0]) << 4 | data[1];
  const std::uint8_t fault = data[2];
  if (fault < 0x80) {
    run.printer.failAt(failAt, kFaults[fault % kFaults.size()]);
  } else if (fault < 0x90) {
    run.printer.failOpen(fault & 1 ? ErrorCode::deviceUnavailable : ErrorCode::deviceFault);
  } else if (fault < 0xA0) {
    run.printer.failFinish(kFaults[fault % kFaults.size()], 1 + (fault >> 2 & 3));
  }
  pressKeys(run.host, data + 3, size - 3);
  const std::optional<int> status = run.run(entry);
  check(!status || *status == 0 || *status == console::kFatalStatus ||
        *status == console::kBreakStatus);
  const console::Screen& screen = run.console.screen();
  check(screen.cursorRow() >= 1 && screen.cursorRow() <= console::kRows);
  check(screen.cursorColumn() >= 1 && screen.cursorColumn() <= console::kColumns + 1);
  return 0;
}

}  // namespace fuzz
