// The QuietHost: a host for programs run without a terminal. It shows nothing, no key is ever
// pressed, and its clock jumps to each deadline, so a pause takes no time and no CPU. A wait for a
// key without a deadline can never end: it raises NoKeyToWaitFor instead of hanging.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "console/host.hpp"

namespace console {

/// A program run on the quiet host waited for a key.
class NoKeyToWaitFor : public std::logic_error {
 public:
  NoKeyToWaitFor() : std::logic_error("a program without a terminal waited for a key") {}
};

class QuietHost final : public Host {
 public:
  void present(const ScreenView&) override {}
  std::optional<KeyEvent> nextKey(std::optional<std::int64_t> deadlineMs) override;
  std::int64_t nowMs() override { return nowMs_; }
  void bell() override {}
  void forceCapsLock() override {}

 private:
  std::int64_t nowMs_ = 0;
};

}  // namespace console
