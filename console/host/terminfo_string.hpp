// The terminal's string capabilities from terminfo, once curses has started.
#pragma once

namespace console {

/// The string capability (standard or extended) of the terminal, nullptr when it has none.
const char* capability(const char* name);

}  // namespace console
