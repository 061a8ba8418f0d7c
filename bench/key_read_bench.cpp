// Reading keys from a terminal with the key reader: a pseudo-terminal whose program side is the
// standard input and output while the session opens, and Down keys written to its other side.
//
// downThenLook: each Down read as the viewing reads it (a wait that gets the key, then a look
//   for a key typed ahead, which finds none). Counter: keys per second.
// downBurst: sixteen Downs written at once, then read one by one (a paste).
#include <benchmark/benchmark.h>
#include <pty.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "console/host/terminal_keys.hpp"
#include "console/host/terminal_session.hpp"

namespace {

constexpr const char* kTerminal = "tmux-256color";
constexpr const char* kDown = "\x1bOB";  // tmux-256color's Down in keypad mode
constexpr int kBurst = 16;

// A session on a pseudo-terminal: the standard output is the terminal only while the session
// opens and closes, so that the benchmark's own report goes where it was going.
class PtySession {
 public:
  PtySession() {
    setenv("TERM", kTerminal, 1);
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
    output_ = dup(STDOUT_FILENO);
    dup2(slave_, STDIN_FILENO);
    onTerminal([this] {
      std::string why;
      session_ = console::TerminalSession::open(why);
      if (!session_) return;
      keys_ = std::make_unique<console::TerminalKeys>(console::TerminalSession::wakeDescriptor(),
                                                      console::TerminalSession::takeSizeSignal);
    });
  }
  ~PtySession() {
    onTerminal([this] {
      keys_.reset();
      session_.reset();
    });
    close(output_);
    close(slave_);
    close(master_);
  }
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  bool open() const { return keys_ != nullptr; }
  void type(const std::string& bytes) const {
    if (write(master_, bytes.data(), bytes.size()) < 0) std::abort();
  }
  console::TerminalKeys& keys() { return *keys_; }

 private:
  template <typename Body>
  void onTerminal(Body body) {
    dup2(slave_, STDOUT_FILENO);
    body();
    dup2(output_, STDOUT_FILENO);
  }

  int master_ = -1;
  int slave_ = -1;
  int output_ = -1;
  std::unique_ptr<console::TerminalSession> session_;
  std::unique_ptr<console::TerminalKeys> keys_;
};

void readDown(console::TerminalKeys& keys, benchmark::State& state) {
  console::Key key;
  if (keys.read(-1, false, key) != console::TerminalKeys::Result::key) {
    state.SkipWithError("no key read");
  }
}

// Opens the session, or marks the benchmark skipped where none can be had.
bool opened(PtySession& pty, benchmark::State& state) {
  if (pty.open()) return true;
  state.SkipWithError("no pseudo-terminal session");
  return false;
}

void downThenLook(benchmark::State& state) {
  PtySession pty;
  if (!opened(pty, state)) return;
  console::Key key;
  for (auto _ : state) {
    pty.type(kDown);
    readDown(pty.keys(), state);
    benchmark::DoNotOptimize(pty.keys().read(0, false, key));
  }
  state.counters["keys"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(downThenLook)->Unit(benchmark::kMicrosecond);

void downBurst(benchmark::State& state) {
  PtySession pty;
  if (!opened(pty, state)) return;
  std::string burst;
  for (int i = 0; i < kBurst; ++i) burst += kDown;
  for (auto _ : state) {
    pty.type(burst);
    for (int i = 0; i < kBurst; ++i) readDown(pty.keys(), state);
  }
  state.counters["keys"] =
      benchmark::Counter(kBurst, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(downBurst)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
