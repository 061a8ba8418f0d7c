// The printer named by the LPT1 setting.
#include "console/printer/printer_setting.hpp"

#include <string>

#include "console/printer/command_printer.hpp"
#include "console/printer/default_printer.hpp"
#include "console/printer/path_printer.hpp"
#include "console/printer/pdf_file_printer.hpp"

namespace console {

std::unique_ptr<PrinterPort> printerFromSetting(const char* lpt1) {
  // An empty setting counts as none, as it does for most variables of this kind.
  const std::string setting = lpt1 ? lpt1 : "";
  if (setting.empty()) return std::make_unique<DefaultPrinter>();
  if (setting.front() == '|') {
    return std::make_unique<CommandPrinter>(
        std::vector<std::string>{"/bin/sh", "-c", setting.substr(1)},
        CommandPrinter::Encoding::raw);
  }
  if (isPdfPath(setting)) return std::make_unique<PdfFilePrinter>(setting);
  return std::make_unique<PathPrinter>(setting, PathPrinter::Mode::append);
}

}  // namespace console
