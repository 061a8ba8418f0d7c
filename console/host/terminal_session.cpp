// Curses on the real terminal, and its restoring. A stop signal only sets a flag that the key
// wait turns into an orderly end; a fatal signal, or a second stop signal, writes bytes prepared in
// advance, puts the saved tty modes back and kills the groups of the commands the program started
// (all async-signal-safe), then takes its default course.
#include "console/host/terminal_session.hpp"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/child_groups.hpp"
#include "console/host/terminal_capabilities.hpp"
#include "console/host/terminfo_string.hpp"
#include "console/stop_request.hpp"

namespace console {

namespace {

// Cursor shapes of the Ss capability (DECSCUSR).
constexpr int kShapeTerminalDefault = 0;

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

// What the signal handlers read: plain data, prepared outside them. The first leaveSize bytes
// leave the painter's state (attributes, scroll region, cursor); the rest give the terminal back.
struct ResetBytes {
  char bytes[512];
  std::size_t size;
  std::size_t leaveSize;
};
ResetBytes resetBytes[2];                   // one is rebuilt while the handlers use the other
volatile std::sig_atomic_t resetInUse = 0;  // the one the handlers use
volatile std::sig_atomic_t sessionActive = 0;
volatile std::sig_atomic_t resumed = 0;
// Set after a change of size was signalled, until the key reader reports it.
volatile std::sig_atomic_t sizeSignalled = 0;
int wakePipe[2] = {-1, -1};  // written by the handlers, read by the key wait
// Set by a handler after it wrote to the pipe: the pipe is read only when this says it has
// something, not at every frame and key wait. Set after the write, and cleared before the read,
// so a byte the read misses leaves it set for the next one.
std::atomic<int> woken{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handlers set it");
struct termios savedModes;
bool haveSavedModes = false;

SCREEN* screen = nullptr;
bool shapeChanged = false;
bool abandoned = false;                  // the terminal went away: there is nothing to restore
struct sigaction previousActions[NSIG];  // by signal number
// Curses' own handlers of a change of size and of a suspension, which ours call first.
constexpr int kCursesSignals[] = {SIGWINCH, SIGTSTP};
struct sigaction cursesActions[NSIG];

void append(ResetBytes& reset, const std::string& text) {
  for (char c : text) {
    if (reset.size < sizeof reset.bytes) reset.bytes[reset.size++] = c;
  }
}

std::string shapeSequence(int shape) {
  const char* ss = capability("Ss");
  return ss ? withoutPadding(tiparm(ss, shape)) : std::string();
}

// Normal attributes, the whole screen as the scroll region, the cursor shown in its own shape;
// then the cursor on the last row, the keypad in normal mode, the main screen back.
void buildResetBytes() {
  const int next = 1 - resetInUse;
  ResetBytes& reset = resetBytes[next];
  reset.size = 0;
  append(reset, withoutPadding(capability("sgr0")));
  if (const char* csr = capability("csr")) append(reset, withoutPadding(tiparm(csr, 0, LINES - 1)));
  append(reset, withoutPadding(capability("cnorm")));
  if (shapeChanged) append(reset, shapeSequence(kShapeTerminalDefault));
  reset.leaveSize = reset.size;
  if (const char* cup = capability("cup")) append(reset, withoutPadding(tiparm(cup, LINES - 1, 0)));
  append(reset, withoutPadding(capability("rmkx")));
  append(reset, withoutPadding(capability("rmcup")));
  resetInUse = next;
}

void writeAll(const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

void writeLeaveBytes() {
  const ResetBytes& reset = resetBytes[resetInUse];
  writeAll(reset.bytes, reset.leaveSize);
}

void emergencyRestore() {
  if (sessionActive) {
    const ResetBytes& reset = resetBytes[resetInUse];
    writeAll(reset.bytes, reset.size);
  }
  if (haveSavedModes) tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
}

void wake() {
  const char byte = 0;
  if (wakePipe[1] >= 0 && ::write(wakePipe[1], &byte, 1) < 0) {
    // Full: a wake-up is pending anyway.
  }
  woken.store(1);
}

void killGroup(int group) { ::kill(-group, SIGKILL); }

// No time is left to end the commands the program started in order: their groups are killed,
// and their leaders left to the system, which reaps them once the program has gone.
void dieBySignal(int signal) {
  emergencyRestore();
  forEachChildGroup(killGroup);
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
  const int saved = errno;
  wake();
  errno = saved;
}

void onFatalSignal(int signal) { dieBySignal(signal); }

// A suspension: the terminal left as the painter found it, then curses' handler, which ends its
// mode, stops the program and, once it continues, takes the terminal again; the painter then
// draws everything again. A change of size: the next key read reports it.
void onCursesSignal(int signal) {
  const int saved = errno;
  if (signal == SIGTSTP && sessionActive) writeLeaveBytes();
  cursesActions[signal].sa_handler(signal);
  if (signal == SIGTSTP) resumed = 1;
  if (signal == SIGWINCH) sizeSignalled = 1;
  wake();
  errno = saved;
}

void installHandlers() {
  forEachStopSignal([](int signal) {
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked key wait returns and sees the flag
    sigaction(signal, &action, &previousActions[signal]);
  });
  for (int signal : kFatalSignals) {
    struct sigaction action = {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
    sigaction(signal, &action, &previousActions[signal]);
  }
  for (int signal : kCursesSignals) {
    struct sigaction curses = {};
    sigaction(signal, nullptr, &curses);
    const bool handled = (curses.sa_flags & SA_SIGINFO) == 0 && curses.sa_handler != SIG_DFL &&
                         curses.sa_handler != SIG_IGN;
    if (!handled) continue;  // nothing of curses' to wrap
    cursesActions[signal] = curses;
    struct sigaction action = curses;
    action.sa_handler = onCursesSignal;
    sigaction(signal, &action, &previousActions[signal]);
  }
}

void restoreHandlers() {
  forEachStopSignal([](int signal) { sigaction(signal, &previousActions[signal], nullptr); });
  for (int signal : kFatalSignals) sigaction(signal, &previousActions[signal], nullptr);
  for (int signal : kCursesSignals) {
    if (cursesActions[signal].sa_handler != nullptr) {
      sigaction(signal, &cursesActions[signal], nullptr);
      cursesActions[signal] = {};
    }
  }
}

void openWakePipe() {
  if (wakePipe[0] >= 0) return;
  if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
}

void endCurses() {
  if (screen == nullptr) return;
  sessionActive = 0;
  restoreHandlers();
  if (!abandoned) writeLeaveBytes();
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
  errno = 0;
  screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    // Curses says the same for both: a failed allocation leaves ENOMEM, a missing entry not.
    why = errno == ENOMEM ? std::string("out of memory")
                          : std::string("the terminal type \"") + term + "\" is not known";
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
  // The keypad's transmit mode, and curses' list of the entry's key sequences for the key reader.
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  session->depth_ = startColours();
  // Hidden until the first frame shows it; this also sends what curses has queued since its
  // start (the alternate screen, the keypad mode), before the painter writes anything.
  curs_set(0);

  buildResetBytes();
  openWakePipe();
  sessionActive = 1;
  installHandlers();
  static const bool atExitSet = std::atexit(endCurses) == 0;
  (void)atExitSet;
  return session;
}

TerminalSession::~TerminalSession() { endCurses(); }

int TerminalSession::height() const { return LINES; }

int TerminalSession::width() const { return COLS; }

void TerminalSession::send(std::string_view bytes) {
  if (!abandoned) writeAll(bytes.data(), bytes.size());
}

void TerminalSession::cursorShapeSet() {
  if (shapeChanged) return;
  shapeChanged = true;
  buildResetBytes();
}

void TerminalSession::sizeChanged() {
  // The terminal's own size; curses is told it, as its exit moves the cursor to the last row.
  winsize size = {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  buildResetBytes();
}

void TerminalSession::abandon() {
  abandoned = true;
  sessionActive = 0;
  haveSavedModes = false;
}

int TerminalSession::wakeDescriptor() { return wakePipe[0]; }

bool TerminalSession::takeWake() {
  char bytes[64];
  // A plain load first: the exchange, a locked operation, only when a wake-up came.
  if (woken.load(std::memory_order_relaxed) != 0 && woken.exchange(0) != 0) {
    while (wakePipe[0] >= 0 && ::read(wakePipe[0], bytes, sizeof bytes) > 0) {
    }
  }
  const bool wasResumed = resumed != 0;
  resumed = 0;
  // Curses' suspension ended the keypad's transmit mode, and its return does not start it again.
  if (wasResumed && !abandoned) keypad(stdscr, TRUE);
  return wasResumed;
}

bool TerminalSession::resumePending() { return resumed != 0; }

// Cleared before the size is read: a signal after that sets it again.
bool TerminalSession::takeSizeSignal() {
  if (sizeSignalled == 0) return false;
  sizeSignalled = 0;
  return true;
}

}  // namespace console
