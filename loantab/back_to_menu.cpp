/*
 * Discards waiting keys, and leaves screens by throwing.
 */
#include "loantab/back_to_menu.hpp"

namespace loantab {

void dropWaitingKeys(console::Console& console) {
  // The poll itself removes each key.
  while (!console.pollKey().empty()) {
  }
}

void restartAtMenu() { throw BackToMenu{}; }

}  // namespace loantab
