// Paper sizes, from the system's paper catalogue (libpaper).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace console {

struct Paper {
  std::string name;  // in lower case: "a4", "letter"
  double width = 0;  // in points (1/72 inch)
  double height = 0;
};

/// A4 or Letter, by name in any case; nothing for any other name.
std::optional<Paper> paperNamed(std::string_view name);

/// The system's paper as Debian sets it: PAPERSIZE, else the paper size file (/etc/papersize),
/// as libpaper reads them; A4 when the catalogue knows no such paper.
Paper systemPaper();

}  // namespace console
