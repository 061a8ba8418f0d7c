// libpaper knows the sizes and where the system's choice is kept.
#include "console/pdf/paper.hpp"

#include <paper.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>

namespace console {

namespace {

void startCatalogue() {
  static std::once_flag started;
  std::call_once(started, [] { paperinit(); });
}

// The system's paper name is the caller's to free where the library hands it out as writable;
// one of the two is used, by the library's version.
[[maybe_unused]] void release(char* name) { std::free(name); }
[[maybe_unused]] void release(const char* /*name*/) {}

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The catalogue's own spelling differs by library version ("a4" in 1.x, "A4" in 2.x).
std::optional<Paper> fromCatalogue(const char* name) {
  startCatalogue();
  const struct paper* info = name ? paperinfo(name) : nullptr;
  if (!info) return std::nullopt;
  return Paper{lowerCase(papername(info)), paperpswidth(info), paperpsheight(info)};
}

}  // namespace

std::optional<Paper> paperNamed(std::string_view name) {
  const std::string lower = lowerCase(name);
  if (lower != "a4" && lower != "letter") return std::nullopt;
  return fromCatalogue(lower.c_str());
}

Paper systemPaper() {
  startCatalogue();
  auto* name = systempapername();
  std::optional<Paper> paper = fromCatalogue(name);
  release(name);
  return paper ? *paper : *fromCatalogue("a4");
}

}  // namespace console
