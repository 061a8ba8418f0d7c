// Drawing the 80 x 25 screen model at the top left of the terminal, or, while the terminal is
// smaller, a notice saying so. Rows and columns of the model count from 1, curses' from 0.
#pragma once

#include <string>

#include "console/host/host.hpp"
#include "console/host/terminal_session.hpp"

namespace console {

class TerminalPainter {
 public:
  TerminalPainter(TerminalSession& session, std::string programName);

  /// Shows the view: the rows that changed are rewritten whole, curses sends what differs.
  void paint(const ScreenView& view);
  /// After a change of the terminal's size: everything is drawn again from the last view.
  void repaint();

 private:
  struct Shown {
    Cells cells{};
    int cursorRow = 1;
    int cursorColumn = 1;
    bool cursorVisible = false;
    bool insertMode = false;
  };

  void draw(bool everything);
  void drawRow(int row);
  void drawNotice();

  TerminalSession& session_;
  std::string programName_;
  Shown shown_;
  Cells drawn_{};
  bool drawnValid_ = false;
  bool noticeShown_ = false;
};

}  // namespace console
