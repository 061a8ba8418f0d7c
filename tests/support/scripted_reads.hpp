// The terminal's bytes as a script of reads, for the key reader's tests and its fuzzer.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "console/host/key_reader.hpp"

namespace console {

/// Each request for more bytes gets the next read at once (it came within any wait); an empty
/// read stands for a wait that ran out. A read longer than the room given goes on in the next
/// request.
class ScriptedReads : public ByteSource {
 public:
  explicit ScriptedReads(std::vector<std::string> reads) : reads_(std::move(reads)) {}

  std::size_t more(int ms, std::span<char> room) override;
  /// The next read, as the host's wait gives it to the reader; false at the end of the script.
  bool deliver(KeyReader& reader);
  bool done() const { return next_ == reads_.size(); }
  /// The ms of each request for more, in turn.
  const std::vector<int>& waits() const { return waits_; }

 private:
  std::size_t next(std::span<char> room);

  std::vector<std::string> reads_;
  std::size_t next_ = 0;
  std::vector<int> waits_;
};

/// Every key of the script, as the terminal host reads them: the inputs held first, else the
/// next read.
std::vector<Key> keysOf(KeyReader& reader, ScriptedReads& reads, bool capitalsRule);

}  // namespace console
