// The printer channel's gathered and held bytes, and what a failed write leaves to send again.
#include "console/print_buffer.hpp"

#include <cstdint>
#include <utility>

namespace console {

namespace {

constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kBackspace = 8;

}  // namespace

void PrintBuffer::beginStep() {
  replay_.reset();
  markStepStart();
  stepCut_ = false;
}

bool PrintBuffer::endStep(bool sendNow) {
  if (sendNow || stepCut_ || column_ == 0) return true;
  if (unsent_.size() > stepBegin_) held_.push_back({stepBegin_, stepColumn_});
  markStepStart();
  return false;
}

void PrintBuffer::markStepStart() {
  stepBegin_ = unsent_.size();
  stepColumn_ = column_;
}

void PrintBuffer::holdSteps(std::span<const std::string_view> texts) {
  for (std::string_view text : texts) {
    beginStep();
    gather(text);
    column_ += static_cast<int>(text.size());
    endStep(false);
  }
}

std::size_t PrintBuffer::clearSent() {
  unsent_.clear();
  held_.clear();
  return std::exchange(stepBegin_, 0);
}

void PrintBuffer::sent() {
  const std::size_t size = unsent_.size();
  if (size > clearSent()) stepCut_ = true;
}

// The failure lies in the step whose bytes hold the first byte not taken (or, before the first
// held step, in the bytes that brought the printer back to it): that step and every later ended
// one are sent again from their first item.
void PrintBuffer::failedAfter(std::size_t taken) {
  const std::string bytes(unsent());
  const std::vector<HeldStep> held = std::move(held_);
  const std::size_t heldEnd = clearSent();
  // The count holds the characters the printer took, as if they had been sent one by one.
  column_ = unsentColumn_;
  for (char byte : std::string_view(bytes).substr(0, taken)) {
    const auto code = static_cast<std::uint8_t>(byte);
    if (code >= 32) ++column_;
    if (code == kBackspace && column_ > 0) --column_;
    if (code == kLineFeed) column_ = 0;  // the paper advanced: the line end is whole
  }
  if (taken >= heldEnd || held.empty()) return;
  std::size_t failed = 0;
  while (failed + 1 < held.size() && held[failed + 1].begin <= taken) ++failed;
  const std::size_t from = held[failed].begin;
  Replay replay{held[failed].column, bytes.substr(from, heldEnd - from), {}, stepColumn_};
  for (std::size_t k = failed; k < held.size(); ++k)
    replay.steps.push_back({held[k].begin - from, held[k].column});
  replay_ = std::move(replay);
}

std::optional<PrintBuffer::Replay> PrintBuffer::takeReplay() { return std::exchange(replay_, {}); }

void PrintBuffer::putBack(const Replay& replay) {
  for (const HeldStep& step : replay.steps)
    held_.push_back({unsent_.size() + step.begin, step.column});
  gather(replay.bytes);
  column_ = replay.endColumn;
}

void PrintBuffer::discard() {
  clearSent();
  replay_.reset();
}

}  // namespace console
