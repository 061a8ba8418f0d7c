// Terminfo's answers made plain: absent and "not a string" both mean none.
#include "console/host/terminfo_string.hpp"

#include <curses.h>
#include <term.h>

namespace console {

const char* capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return nullptr;
  return value;
}

}  // namespace console
