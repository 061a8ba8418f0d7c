// Bytes gathered for one write: the storage only grows, so appending into the room it has is one
// copy, without a string's checks and growth at every append.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

namespace console {

class ByteStore {
 public:
  /// room: the bytes held before the first growth.
  explicit ByteStore(std::size_t room = 0) : bytes_(room) {}

  void clear() { size_ = 0; }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  std::string_view view() const { return {bytes_.data(), size_}; }

  void append(const char* more, std::size_t count) {
    if (count == 0) return;
    if (count > bytes_.size() - size_) grow(count);
    std::memcpy(bytes_.data() + size_, more, count);
    size_ += count;
  }
  ByteStore& operator+=(std::string_view more) {
    append(more.data(), more.size());
    return *this;
  }

 private:
  void grow(std::size_t count) { bytes_.resize(std::max(2 * bytes_.size(), size_ + count)); }

  std::vector<char> bytes_;
  std::size_t size_ = 0;
};

}  // namespace console
