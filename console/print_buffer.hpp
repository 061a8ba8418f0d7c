// What the printer channel gathers and holds: the bytes not yet sent, the column count after them,
// where each held step's bytes begin and the column it began at, and, after a write that failed
// in held bytes, the part to send again. A plain value: it never sends anything itself.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/byte_store.hpp"

namespace console {

class PrintBuffer {
 public:
  // An ended step whose bytes are still unsent: where they begin, and the column it began at.
  struct HeldStep {
    std::size_t begin;
    int column;
  };
  // The held bytes from the ended step a failed write broke off, to be sent again.
  struct Replay {
    int column;  // where that step began
    std::string bytes;
    std::vector<HeldStep> steps;  // begins counted from the start of bytes
    int endColumn;                // the column after them: where the step under way began
  };

  /// The printer's column count once the gathered bytes are printed.
  int column() const { return column_; }
  void setColumn(int column) { column_ = column; }

  /// The bytes not yet sent: the held steps', then the step under way's.
  std::string_view unsent() const { return unsent_.view(); }
  /// Adds bytes to those not yet sent.
  void gather(std::string_view bytes) {
    if (unsent_.empty()) unsentColumn_ = column_;
    unsent_ += bytes;
  }
  /// Whether bytes of ended steps wait to be sent.
  bool holdsEndedSteps() const { return !held_.empty(); }

  /// An outermost step begins: a replay left by a step the program broke off is dropped.
  void beginStep();
  /// An outermost step ends. True when its bytes go now: when sendNow, when a write already took
  /// part of them, or when the step ended its line. Otherwise they are held with the steps before.
  bool endStep(bool sendNow);
  /// The step under way's bytes begin here, at the current column.
  void markStepStart();
  /// Each text as an outermost step of its own that gathers it: the caller knows each is
  /// printable and leaves the column past 0, so that every one ends held.
  void holdSteps(std::span<const std::string_view> texts);

  /// The printer took every unsent byte: nothing is unsent or held any more.
  void sent();
  /// The printer took only the first taken unsent bytes and failed: the column counts what it
  /// took, and when the failure lies in the bytes of held steps, those from the failed step on
  /// are kept to be sent again (takeReplay).
  void failedAfter(std::size_t taken);
  /// The bytes to send again after a failure in held steps, if any; taking them drops them here.
  std::optional<Replay> takeReplay();
  /// Gathers a replay's bytes again, its steps held again, once the printer has been brought back
  /// to its column.
  void putBack(const Replay& replay);

  /// Drops everything unsent, held or kept for a replay (the column stays).
  void discard();

 private:
  /// Empties what is unsent and held, and returns where the held bytes ended.
  std::size_t clearSent();

  ByteStore unsent_;
  int column_ = 0;
  int unsentColumn_ = 0;  // the column count before the unsent bytes
  std::vector<HeldStep> held_;
  std::size_t stepBegin_ = 0;  // where the step under way's bytes begin among the unsent
  int stepColumn_ = 0;         // the column count there
  bool stepCut_ = false;       // a write took part of the step under way: it is held no more
  std::optional<Replay> replay_;
};

}  // namespace console
