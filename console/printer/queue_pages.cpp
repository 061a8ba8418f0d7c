// The job options and the form feed of a queue's pages.
#include "console/printer/queue_pages.hpp"

namespace console {

std::vector<std::string> queueJobCommand() {
  std::vector<std::string> command{"lp", "-s"};
  for (const char* option :
       {"cpi=12", "lpi=7", "page-top=36", "page-bottom=36", "page-left=36", "page-right=36"}) {
    command.insert(command.end(), {"-o", option});
  }
  return command;
}

void QueuePages::endSheet() {
  std::string_view formFeed = "\f";
  queue_->send(formFeed);
}

}  // namespace console
