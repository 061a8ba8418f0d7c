// The noted groups: a fixed table of lock-free atomics, which a signal handler may read while
// the program changes it. 0 marks a free place.
#include "console/child_groups.hpp"

#include <atomic>

namespace console {

namespace {

std::atomic<int> groups[kMostChildGroups];
static_assert(std::atomic<int>::is_always_lock_free);

}  // namespace

bool noteChildGroup(int group) noexcept {
  for (std::atomic<int>& place : groups) {
    int free = 0;
    if (place.compare_exchange_strong(free, group)) return true;
  }
  return false;
}

void forgetChildGroup(int group) noexcept {
  for (std::atomic<int>& place : groups) {
    int noted = group;
    place.compare_exchange_strong(noted, 0);
  }
}

void forEachChildGroup(void (*f)(int group)) noexcept {
  for (std::atomic<int>& place : groups) {
    if (const int group = place.load(); group != 0) f(group);
  }
}

}  // namespace console
