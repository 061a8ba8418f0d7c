// The text of one print item as it is formatted: in the object's own storage while it is as short
// as a figure or a label of a report line, on the heap only beyond that, so that formatting an
// item allocates nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace console {

class ItemText {
 public:
  ItemText() = default;
  ItemText(const ItemText&) = delete;
  ItemText& operator=(const ItemText&) = delete;

  void append(std::string_view text) {
    if (!fits(text.size())) {
      heap().append(text);
    } else if (!text.empty()) {
      std::memcpy(inPlace_.data() + size_, text.data(), text.size());
      size_ += text.size();
    }
  }
  void append(std::size_t count, char c) {
    if (!fits(count)) {
      heap().append(count, c);
    } else {
      std::memset(inPlace_.data() + size_, c, count);
      size_ += count;
    }
  }
  /// Makes the text `count` characters longer and returns where they start, for the caller to
  /// write them in place.
  char* extend(std::size_t count) {
    if (!fits(count)) {
      std::string& text = heap();
      text.resize(text.size() + count);
      return text.data() + text.size() - count;
    }
    char* const start = inPlace_.data() + size_;
    size_ += count;
    return start;
  }
  ItemText& operator+=(std::string_view text) {
    append(text);
    return *this;
  }
  ItemText& operator+=(char c) {
    append(1, c);
    return *this;
  }

  std::string_view view() const {
    return onHeap_ ? std::string_view(heap_) : std::string_view(inPlace_.data(), size_);
  }

 private:
  bool fits(std::size_t more) const { return !onHeap_ && size_ + more <= inPlace_.size(); }
  // The text so far moved to the heap, where the rest goes after it.
  std::string& heap() {
    if (!onHeap_) heap_.assign(inPlace_.data(), size_);
    onHeap_ = true;
    return heap_;
  }

  std::array<char, 48> inPlace_;
  std::size_t size_ = 0;
  bool onHeap_ = false;
  std::string heap_;
};

}  // namespace console
