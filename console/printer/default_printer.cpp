// The printer when the LPT1 setting is absent. A print queue expects UTF-8 text, so the job is
// converted, kept, and handed whole to the queue's command when it is finished; the command's
// status says whether the queue took it.
#include "console/printer/default_printer.hpp"

#include "console/errors.hpp"
#include "console/printer/command_printer.hpp"
#include "console/printer/path_printer.hpp"

namespace console {

DefaultPrinter::DefaultPrinter(DefaultPrinterPlaces places, PrinterSystem& system)
    : places_(std::move(places)), system_(system) {}

bool DefaultPrinter::hasDefaultQueue() {
  const std::optional<std::string> answer = system_.output(places_.queueQuery);
  return answer && answer->find("system default destination: ") != std::string::npos;
}

void DefaultPrinter::open() {
  close();
  chosen_.reset();
  for (const std::string& device : places_.devices) {
    auto printer = std::make_unique<PathPrinter>(device, PathPrinter::Mode::device, system_);
    if (printer->tryOpen()) {
      chosen_ = std::move(printer);
      return;
    }
  }
  if (!hasDefaultQueue()) raise(ErrorCode::deviceUnavailable);
  chosen_ = std::make_unique<QueuePages>(
      std::make_unique<CommandPrinter>(places_.queueCommand, CommandPrinter::Encoding::utf8Text,
                                       CommandPrinter::Delivery::spool, system_));
  chosen_->open();
}

void DefaultPrinter::write(std::uint8_t byte) {
  if (!chosen_) raise(ErrorCode::deviceIoError);
  chosen_->write(byte);
}

void DefaultPrinter::send(std::string_view& bytes) {
  if (!chosen_) raise(ErrorCode::deviceIoError);
  chosen_->send(bytes);
}

void DefaultPrinter::finish() {
  if (chosen_) chosen_->finish();
}

void DefaultPrinter::close() {
  if (chosen_) chosen_->close();
}

void DefaultPrinter::endSheet() {
  if (chosen_) chosen_->endSheet();
}

}  // namespace console
