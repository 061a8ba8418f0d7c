// The console: one per program. It owns the screen model, the type-ahead queue, the error handler
// and the program end, and talks to the machine only through its Host and PrinterPort.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/errors.hpp"
#include "console/host.hpp"
#include "console/keys.hpp"
#include "console/output_steps.hpp"
#include "console/print.hpp"
#include "console/printer_port.hpp"
#include "console/screen.hpp"

namespace console {

/// The most keys the type-ahead queue holds: a reply of any length pastes whole.
inline constexpr std::size_t kTypeAheadKeys = 4096;

class Console {
 public:
  Console(Host& host, PrinterPort& printer, std::string programName);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Screen layout (error 5 outside the limits).
  void clearAll();
  void clearWindow();
  void setViewWindow(int top, int bottom);
  void locate(int row, int column);
  void setColor(int foreground, std::optional<int> background = {}, std::optional<int> border = {});

  // Printing on the screen.
  void printText(const PrintItem& item, ItemEnding ending = ItemEnding::none);
  void tabTo(int n);
  void spaces(int n);

  // Keyboard.
  /// The oldest waiting key, or "" at once when none waits.
  Key pollKey();
  /// As pollKey, for a loop of quick steps: the host may hold the frame back (Host::holdFrame),
  /// to be shown with the next present.
  Key pollKeyBetweenSteps();
  /// The oldest waiting key, waiting for one in the host if none waits: what a loop of pollKey
  /// until it returns a key does, without using the CPU.
  Key waitKey();
  /// Waits the seconds (ticks of 18.2 per second) or until a key is pressed; the key stays queued.
  /// Keys already waiting do not end it. 0 or less waits for a key press only.
  void pause(int seconds);
  void forceCapsLock();
  /// Between two steps of a program: a Ctrl+C or Ctrl+Break waiting in the type-ahead stops the
  /// program as the break does.
  void checkBreak();
  /// How many keys pollKey and waitKey have handed to the program since it started.
  std::uint64_t keysTaken() const { return keysTaken_; }

  // Line entry.
  std::string readLine(std::string_view prompt);
  std::string inputText(std::string_view prompt);

  // Errors and the end of the program.
  using Handler = OutputSteps::Handler;
  /// The program's one handler; it receives the code of every error raised afterwards.
  void installHandler(Handler handler) { steps_.installHandler(std::move(handler)); }
  /// Performs one output step. When it raises an error the handler may have it performed again
  /// from its first item (resume), each printer channel brought back to the column where the step
  /// began; a handler that gives up leads to 19 and the fatal error stop. The printer bytes of
  /// the steps of a line are sent together at the end of the step that ends it (or where one
  /// breaks off), and before the program waits or uses the printer outside a step.
  void step(OutputSteps::StepBody outputStep) { steps_.step(outputStep); }
  /// Sends the bytes that ended steps left unsent, as a step of its own: a printer that fails
  /// on them is handled as at the end of those steps. Nothing inside a step or the handler.
  void sendEndedSteps() { steps_.sendEndedSteps(); }
  /// Closes every open channel and ends the program with exit status 0 (throws ProgramEnd, which
  /// runProgram catches).
  [[noreturn]] void endProgram();

  const Screen& screen() const { return screen_; }
  Screen& screen() { return screen_; }
  Host& host() { return host_; }
  PrinterPort& printer() { return printer_; }
  /// The output steps, the handler and the open channels (an OutputChannel registers there).
  OutputSteps& steps() { return steps_; }
  const std::string& programName() const { return programName_; }

  // Used by runProgram and runOnTerminal.
  /// Shows the screen on the host now.
  void present();
  /// Drops every key waiting, in the type-ahead queue and in the host.
  void discardKeys();
  /// Writes "*Break*" at the cursor and stops the program (throws BreakStop).
  [[noreturn]] void stopForBreak();

 private:
  /// The oldest waiting key, or "" when none waits, without presenting.
  Key takeWaitingKey();
  /// Moves the keys the host already holds into the type-ahead queue, without waiting.
  void drainHost();
  /// Queues the key of an event; a modifier alone gives none. Beyond kTypeAheadKeys the key
  /// is dropped with a bell.
  void queue(KeyEvent& event);
  /// Writes the characters at the cursor as they come: no fit rule, wrapping at column 80.
  void writeAtCursor(std::string_view text);
  /// Line entry: edits one line at the cursor until Enter, and returns it.
  std::string editLine();

  Host& host_;
  PrinterPort& printer_;
  std::string programName_;
  Screen screen_;
  std::deque<Key> typeAhead_;
  bool dropping_ = false;  // the full queue has dropped a key (and rung the bell)
  std::uint64_t keysTaken_ = 0;
  OutputSteps steps_;
  bool cursorVisible_ = false;
  bool insertMode_ = false;
};

}  // namespace console
