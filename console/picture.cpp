// Picture formatting.
#include "console/picture.hpp"

#include <cstdio>

#include "console/errors.hpp"

namespace console {

std::string formatPicture(std::string_view picture, const PictureValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return std::string(picture) + *text;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(std::get<Single>(value).value()));
  return buf;
}

}  // namespace console
