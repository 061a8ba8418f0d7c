// The process groups of the commands the program has started and not yet seen gone: a program
// that ends by a signal, with no time to end them in order, ends them from its signal handler.
#pragma once

namespace console {

/// The most groups noted at once.
inline constexpr int kMostChildGroups = 16;

/// Notes a group; false when kMostChildGroups are noted already. Async-signal-safe.
bool noteChildGroup(int group) noexcept;

/// Forgets a group, once it has no process left. Async-signal-safe.
void forgetChildGroup(int group) noexcept;

/// Calls f with each group noted. Async-signal-safe when f is.
void forEachChildGroup(void (*f)(int group)) noexcept;

}  // namespace console
