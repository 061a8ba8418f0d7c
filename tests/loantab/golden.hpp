// The expected screens and printouts kept as files in golden/ beside this header (LW_GOLDEN_DIR),
// and the input files of the tests in fixtures/ (LW_FIXTURES_DIR).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace loantab::testing {

/// The bytes of the file; a missing file fails the test.
inline std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "missing test file " << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The text of golden/NAME.
inline std::string golden(const std::string& name) {
  return fileBytes(std::filesystem::path(LW_GOLDEN_DIR) / name);
}

/// The bytes of fixtures/NAME.
inline std::string fixture(const std::string& name) {
  return fileBytes(std::filesystem::path(LW_FIXTURES_DIR) / name);
}

/// Expects the text of golden/NAME; one that differs is written to NAME.actual in the working
/// directory, for a diff.
inline void expectGolden(const std::string& text, const std::string& name) {
  const std::string want = golden(name);
  EXPECT_EQ(text, want) << "golden file " << name;
  if (text != want) std::ofstream(name + ".actual", std::ios::binary) << text;
}

}  // namespace loantab::testing
