// LOANTAB scenarios on the headless host: the program run from its entry on a key script, and the
// loan terms typed the way a user types them. Rows and columns count from 1.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/headless/headless_host.hpp"
#include "console/headless/headless_run.hpp"
#include "loantab/menu.hpp"
#include "tests/support/expect.hpp"

namespace loantab::testing {

using console::waitingForKey;

struct Scenario : console::HeadlessRun {
  Scenario() : HeadlessRun("LOANTAB") {}

  /// The exit status, or nullopt when the program was still waiting for a key as the script ran
  /// out: the screen then shows where it waited.
  std::optional<int> status;

  void run() { status = HeadlessRun::run(loantab::run); }
  const console::Snapshot& screen() const { return host.screen(); }

  /// The first wait at which the screen showed text at the row and column, or nullptr (the row
  /// must hold plain ASCII before that column).
  const console::Snapshot* waitShowing(int row, int column, std::string_view text) const {
    for (const console::Snapshot& snap : host.waits()) {
      if (snap.rowText(row).compare(static_cast<std::size_t>(column - 1), text.size(), text) == 0) {
        return &snap;
      }
    }
    return nullptr;
  }
};

/// Chooses the screen in the menu and types the four loan terms, each with Enter.
inline void enterLoan(Scenario& s, std::string_view amount, std::string_view rate,
                      std::string_view months, std::string_view firstPayment) {
  s.host.press("S");
  for (std::string_view reply : {amount, rate, months, firstPayment}) {
    s.host.press(reply);
    s.host.press("\r");
  }
}

inline std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
inline std::string repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

/// An attribute row as Snapshot::rowAttrs writes it, from runs of (cells, attribute).
inline std::string attrRow(std::initializer_list<std::pair<int, std::uint8_t>> runs) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string row;
  for (const auto& [cells, attr] : runs) {
    for (int i = 0; i < cells; ++i) {
      row += kHex[attr >> 4];
      row += kHex[attr & 0xF];
    }
  }
  return row;
}

/// One colour over the whole row.
inline std::string attrRow(std::uint8_t attr) { return attrRow({{80, attr}}); }

}  // namespace loantab::testing
