// Running a program on the real terminal (ncursesw) with the printer named by the LPT1 setting.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/console.hpp"
#include "console/host/host.hpp"

namespace console {

/// Sets up the terminal, runs the entry through runProgram and restores the terminal on every way
/// out. Returns the exit status; 2, with a one-line message on stderr, when standard input and
/// output are not a terminal. A stop signal (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGALRM
/// and every other signal that would end the program) ends it in order with the status 128 + the
/// signal's number. SIGPIPE is ignored.
int runOnTerminal(const char* programName, const std::function<void(Console&)>& entry);

/// Thrown out of a key wait when the program must end at once, with its exit status: a stop
/// signal arrived (128 + the signal's number), or the terminal went away (129, as for SIGHUP).
struct TerminalStop {
  int status;
};

/// The Host on the terminal of stdin and stdout.
class TerminalHost : public Host {
 public:
  /// Takes over the terminal; nullptr, with the reason in why, when it cannot be used. The
  /// program name goes into the notice shown while the terminal is smaller than 80 x 25.
  static std::unique_ptr<TerminalHost> open(const std::string& programName, std::string& why);
  /// Gives the terminal back as it was.
  ~TerminalHost() override;

  void present(const ScreenView& view) override;
  /// Waits in the kernel (no CPU); throws TerminalStop after a stop signal and when the
  /// terminal has hung up, is in error or at the end of its input.
  std::optional<Key> nextKey(std::optional<std::int64_t> deadlineMs) override;
  std::int64_t nowMs() override;
  void bell() override;
  /// A terminal's Caps Lock can be neither read nor set: letters have their case inverted.
  void forceCapsLock() override { capitalsRule_ = true; }

 private:
  struct Parts;
  explicit TerminalHost(std::unique_ptr<Parts> parts);

  std::unique_ptr<Parts> parts_;
  bool capitalsRule_ = false;
};

}  // namespace console
