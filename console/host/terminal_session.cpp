// Curses on the real terminal, and its restoring. A stop signal only sets a flag that the key
// wait turns into an orderly end; a fatal signal writes bytes prepared in advance and puts the
// saved tty modes back (both async-signal-safe), then takes its default course.
#include "console/host/terminal_session.hpp"

// Before curses, whose macros take names such as bell.
#include "console/host/key_decoder.hpp"

#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/host/terminal_capability.hpp"
#include "console/stop_request.hpp"

namespace console {

namespace {

// Cursor shapes of the Ss capability (DECSCUSR).
constexpr int kShapeTerminalDefault = 0;
constexpr int kShapeBlinkingBlock = 1;
constexpr int kShapeBlinkingUnderline = 3;

// Every signal whose default action ends the program either stops it in order (the key wait
// sees the flag) or, for a fault in the program itself, restores the terminal and takes its
// default course. SIGPIPE is ignored from the start (a broken pipe is a printer fault).
constexpr int kStopSignals[] = {SIGTERM,   SIGHUP,  SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                                SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,   SIGPWR,  SIGSTKFLT};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// The real-time signals also end a program by default; their numbers are known only at run time.
template <class F>
void forEachStopSignal(F&& f) {
  for (int signal : kStopSignals) f(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) f(signal);
}

// What the signal handlers read: plain data, prepared outside them.
struct ResetBytes {
  char bytes[512];
  std::size_t size;
};
ResetBytes resetBytes[2];                   // one is rebuilt while the handlers use the other
volatile std::sig_atomic_t resetInUse = 0;  // the one the handlers use
volatile std::sig_atomic_t sessionActive = 0;
struct termios savedModes;
bool haveSavedModes = false;

SCREEN* screen = nullptr;
bool shapeChanged = false;
bool abandoned = false;                  // the terminal went away: there is nothing to restore
struct sigaction previousActions[NSIG];  // by signal number

// Appends a terminfo string without its padding ("$<5>"), which only tputs understands.
void append(ResetBytes& reset, const char* text) {
  if (text == nullptr) return;
  for (const char* c = text; *c != '\0'; ++c) {
    if (c[0] == '$' && c[1] == '<') {
      const char* end = std::strchr(c, '>');
      if (end != nullptr) {
        c = end;
        continue;
      }
    }
    if (reset.size < sizeof reset.bytes) reset.bytes[reset.size++] = *c;
  }
}

const char* shapeSequence(int shape) {
  const char* ss = capability("Ss");
  return ss ? tiparm(ss, shape) : nullptr;
}

// Normal attributes, the cursor on the last row and shown in its own shape, the keypad in
// normal mode, the main screen back.
void buildResetBytes() {
  const int next = 1 - resetInUse;
  ResetBytes& reset = resetBytes[next];
  reset.size = 0;
  append(reset, capability("sgr0"));
  if (const char* cup = capability("cup")) append(reset, tiparm(cup, LINES - 1, 0));
  append(reset, capability("cnorm"));
  if (shapeChanged) append(reset, shapeSequence(kShapeTerminalDefault));
  append(reset, capability("rmkx"));
  append(reset, capability("rmcup"));
  resetInUse = next;
}

void writeAll(const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes, size);
    if (written <= 0) return;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

void emergencyRestore() {
  if (sessionActive) {
    const ResetBytes& reset = resetBytes[resetInUse];
    writeAll(reset.bytes, reset.size);
  }
  if (haveSavedModes) tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
}

void dieBySignal(int signal) {
  emergencyRestore();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void onStopSignal(int signal) {
  // A second stop signal means the program did not get to its end: end it now.
  if (requestedStop() != 0) {
    dieBySignal(signal);
    return;
  }
  requestStop(signal);
}

void onFatalSignal(int signal) { dieBySignal(signal); }

void installHandlers() {
  forEachStopSignal([](int signal) {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked key wait returns and sees the flag
    sigaction(signal, &action, &previousActions[signal]);
  });
  for (int signal : kFatalSignals) {
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(signal, &action, &previousActions[signal]);
  }
}

void restoreHandlers() {
  forEachStopSignal([](int signal) { sigaction(signal, &previousActions[signal], nullptr); });
  for (int signal : kFatalSignals) sigaction(signal, &previousActions[signal], nullptr);
}

void endCurses() {
  if (screen == nullptr) return;
  sessionActive = 0;
  restoreHandlers();
  if (shapeChanged && !abandoned) {
    if (const char* reset = shapeSequence(kShapeTerminalDefault))
      writeAll(reset, std::strlen(reset));
  }
  shapeChanged = false;
  if (!abandoned) endwin();
  delscreen(screen);
  screen = nullptr;
  if (haveSavedModes) tcsetattr(STDIN_FILENO, TCSADRAIN, &savedModes);
}

ColourDepth startColours() {
  if (!has_colors() || start_color() != OK) return ColourDepth::none;
  const ColourDepth depth = colourDepth(true, COLORS, COLOR_PAIRS);
  if (depth == ColourDepth::eight) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  for (const PairColours& pair : pairColours(depth)) {
    init_pair(static_cast<short>(pair.pair), static_cast<short>(pair.foreground),
              static_cast<short>(pair.background));
  }
  return depth;
}

}  // namespace

std::unique_ptr<TerminalSession> TerminalSession::open(std::string& why) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    why = "standard input and output must be a terminal";
    return nullptr;
  }
  if (screen != nullptr) {
    why = "the terminal is already in use";
    return nullptr;
  }
  // For the whole run, before any printer starts: a write to a pipe or FIFO whose reader has
  // gone fails with EPIPE, which the printer reports as a fault, instead of ending the program.
  std::signal(SIGPIPE, SIG_IGN);
  haveSavedModes = tcgetattr(STDIN_FILENO, &savedModes) == 0;
  // Only the character type: numbers are never read or written by the locale's rules.
  std::setlocale(LC_CTYPE, "");
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    why = "TERM is not set";
    return nullptr;
  }
  screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    why = std::string("the terminal type \"") + term + "\" is not known";
    return nullptr;
  }
  if (capability("cup") == nullptr) {
    endwin();
    delscreen(screen);
    screen = nullptr;
    why = std::string("the terminal type \"") + term + "\" cannot place the cursor";
    return nullptr;
  }

  std::unique_ptr<TerminalSession> session(new TerminalSession);
  session->unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  raw();  // Ctrl+C, Ctrl+Z, Ctrl+S and Ctrl+Q arrive as keys
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  // Short, so that a lone Esc acts at once; curses' own reading of the setting takes any text.
  set_escdelay(escapeDelayMs(std::getenv("ESCDELAY")));
  session->depth_ = startColours();
  session->showCursor(false, false);

  buildResetBytes();
  sessionActive = 1;
  installHandlers();
  static const bool atExitSet = std::atexit(endCurses) == 0;
  (void)atExitSet;
  return session;
}

TerminalSession::~TerminalSession() { endCurses(); }

int TerminalSession::height() const { return LINES; }

int TerminalSession::width() const { return COLS; }

void TerminalSession::showCursor(bool visible, bool block) {
  const char* ss = capability("Ss");
  // Without Ss the shape can only be asked for through the "very visible" cursor.
  const int level = visible ? (block && ss == nullptr ? 2 : 1) : 0;
  if (level != cursorVisible_) {
    curs_set(level);
    cursorVisible_ = level;
    cursorShape_ = -1;  // showing the cursor may have reset its shape
  }
  if (!visible || ss == nullptr) return;
  const int shape = block ? kShapeBlinkingBlock : kShapeBlinkingUnderline;
  if (shape == cursorShape_) return;
  const char* sequence = tiparm(ss, shape);
  writeAll(sequence, std::strlen(sequence));
  cursorShape_ = shape;
  if (!shapeChanged) {
    shapeChanged = true;
    buildResetBytes();
  }
}

void TerminalSession::sizeChanged() { buildResetBytes(); }

void TerminalSession::abandon() {
  abandoned = true;
  sessionActive = 0;
  haveSavedModes = false;
}

}  // namespace console
