// The expected screens and printouts kept as files in golden/ beside this header (LW_GOLDEN_DIR).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace loantab::testing {

/// The text of golden/NAME; a missing file fails the test.
inline std::string golden(const std::string& name) {
  const auto path = std::filesystem::path(LW_GOLDEN_DIR) / name;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "missing golden file " << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Expects the text of golden/NAME; one that differs is written to NAME.actual in the working
/// directory, for a diff.
inline void expectGolden(const std::string& text, const std::string& name) {
  const std::string want = golden(name);
  EXPECT_EQ(text, want) << "golden file " << name;
  if (text != want) std::ofstream(name + ".actual", std::ios::binary) << text;
}

}  // namespace loantab::testing
