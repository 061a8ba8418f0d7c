// A script of reads handed out in turn.
#include "tests/support/scripted_reads.hpp"

#include <algorithm>

namespace console {

// Hands scripted reads to a KeyReader, either when it asks through more or between inputs through
// deliver; both draw on next, so the script's order holds.
std::size_t ScriptedReads::more(int ms, std::span<char> room) {
  waits_.push_back(ms);
  return next(room);
}

bool ScriptedReads::deliver(KeyReader& reader) {
  if (done()) return false;
  reader.took(next(reader.room()));
  return true;
}

std::size_t ScriptedReads::next(std::span<char> room) {
  if (done()) return 0;
  std::string& read = reads_[next_];
  const std::size_t count = std::min(room.size(), read.size());
  std::copy_n(read.begin(), count, room.begin());
  // What did not fit stays at the front: "abc" with room for two gives "ab", then "c".
  read.erase(0, count);
  if (read.empty()) ++next_;
  return count;
}

std::vector<Key> keysOf(KeyReader& reader, ScriptedReads& reads, bool capitalsRule) {
  std::vector<Key> keys;
  for (;;) {
    const std::optional<TerminalInput> input = reader.next(reads);
    if (!input) {
      // The script moves on only when the reader has no input left.
      if (!reads.deliver(reader)) return keys;
      continue;
    }
    if (const std::optional<Key> key = reader.key(*input, reads, capitalsRule)) {
      keys.push_back(*key);
    }
  }
}

}  // namespace console
