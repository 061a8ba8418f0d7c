// A batch of loans: a CSV of loan terms in, the rows of every schedule out (CSV or JSON lines), in
// the order of the input, each loan on its own or on several threads. It streams: memory stays
// bounded however long the input is.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

namespace loantab {

enum class BatchFormat { csv, json };

struct BatchOptions {
  BatchFormat format = BatchFormat::csv;
  unsigned jobs = 1;  ///< threads computing schedules; 1 computes on the reading thread
  /// Shows how far the input has been read on err, when the input's size is known.
  bool progress = false;
  std::uint64_t inputBytes = 0;
  bool exact = false;  ///< exact cents in place of the legacy arithmetic
};

/// Reads the batch and writes every good record's schedule to out; each bad record is named on
/// err and skipped. Its first line is the header that names the columns (loanColumns): when it
/// is not, it is named on err, nothing is written and the status is 2. Else 0, or 1 when any
/// record was bad.
int runBatch(std::istream& in, std::ostream& out, std::ostream& err, const BatchOptions& options);

}  // namespace loantab
