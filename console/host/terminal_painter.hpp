// Drawing the 80 x 25 screen model at the top left of the terminal: all of it, the 24 rows that
// matter on a terminal of 24 rows, or, while the terminal is smaller, a notice saying so. Rows
// and columns of the model count from 1, curses' from 0.
#pragma once

#include "console/host/host.hpp"
#include "console/host/terminal_session.hpp"

namespace console {

class TerminalPainter {
 public:
  explicit TerminalPainter(TerminalSession& session);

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
  /// Draws screen row row on terminal line line.
  void drawRow(int row, int line);
  void drawNotice();

  TerminalSession& session_;
  Shown shown_;
  Cells drawn_{};
  bool drawnValid_ = false;
  bool noticeShown_ = false;
  int drawnFirst_ = 1;  // the screen row on the terminal's first line
};

}  // namespace console
