// The real system calls of the printer backends.
#include "console/printer/printer_system.hpp"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>

#include "console/child_groups.hpp"
#include "console/stop_request.hpp"

extern char** environ;

namespace console {

namespace {

// After a poll that says "writable" the write may still be refused (the parallel port driver
// has no poll of its own), so a refused write never turns into a busy loop.
constexpr int kRetryPauseMs = 10;
// The longest single wait for a helper's output, so that a stop request is seen soon.
constexpr int kWaitSliceMs = 50;
// How long a helper command (lpstat) may take.
constexpr int kOutputLimitMs = 5000;
// The status of a process that cannot be waited for any more: as if it ended with status 127.
constexpr int kNotWaitable = 127 << 8;

// Waits for the process to end; its wait status.
int reap(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

std::vector<char*> argvOf(const std::vector<std::string>& argv) {
  std::vector<char*> result;
  for (const std::string& arg : argv) result.push_back(const_cast<char*>(arg.c_str()));
  result.push_back(nullptr);
  return result;
}

// Starts argv with fd 0 from inputFd and fd 1 on outputFd (or /dev/null when -1); fd 2 always on
// /dev/null, so that nothing the command says reaches the program's screen. The child gets
// the default actions back for the signals the program ignores or catches. It has a group of its
// own, so that it and everything it starts can be ended together, and the group is noted before
// any signal can end the program: an end by a signal ends the group too.
pid_t spawnWith(const std::vector<std::string>& argv, int inputFd, int outputFd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (inputFd >= 0) posix_spawn_file_actions_adddup2(&actions, inputFd, 0);
  if (outputFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&defaults, signal);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

  std::vector<char*> args = argvOf(argv);
  pid_t pid = -1;
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before);
  int error = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
  if (error == 0 && !noteChildGroup(pid)) {
    ::kill(-pid, SIGKILL);
    reap(pid);
    error = EAGAIN;
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    errno = error;
    return -1;
  }
  return pid;
}

// Waits for a helper, ended with its group first unless it finished, and forgets the group.
int endHelper(pid_t pid, bool finished) {
  if (!finished) ::kill(-pid, SIGKILL);
  const int status = reap(pid);
  forgetChildGroup(pid);
  return status;
}

}  // namespace

int PrinterSystem::open(const char* path, int flags) { return ::open(path, flags, 0666); }

ssize_t PrinterSystem::write(int fd, const void* data, std::size_t size) {
  return ::write(fd, data, size);
}

void PrinterSystem::close(int fd) { ::close(fd); }

void PrinterSystem::abortOnFault(int fd) { ::ioctl(fd, LPABORT, 1); }

void PrinterSystem::waitWritable(int fd, int ms) {
  whileWaiting();
  pollfd entry{fd, POLLOUT, 0};
  if (::poll(&entry, 1, ms) > 0) ::poll(nullptr, 0, std::min(ms, kRetryPauseMs));
}

std::int64_t PrinterSystem::nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Child PrinterSystem::spawn(const std::vector<std::string>& argv) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return {};
  const pid_t pid = spawnWith(argv, ends[0], -1);
  const int error = errno;
  ::close(ends[0]);
  if (pid < 0) {
    ::close(ends[1]);
    errno = error;
    return {};
  }
  // Only the program's end is non-blocking; the command reads as usual.
  ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
  return {pid, ends[1]};
}

void PrinterSystem::sleepMs(int ms) {
  whileWaiting();
  ::poll(nullptr, 0, ms);
}

std::optional<int> PrinterSystem::endStatus(pid_t pid) {
  int status = 0;
  pid_t result;
  while ((result = ::waitpid(pid, &status, WNOHANG)) < 0 && errno == EINTR) {
  }
  if (result == pid) return status;
  if (result < 0) return kNotWaitable;
  return std::nullopt;
}

std::size_t PrinterSystem::unread(int fd) {
  int count = 0;
  if (::ioctl(fd, FIONREAD, &count) != 0 || count < 0) return 0;
  return static_cast<std::size_t>(count);
}

bool PrinterSystem::isPipe(int fd) {
  struct stat status = {};
  return ::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode);
}

// Linux reports POLLERR on a pipe's write end once the last reader has closed it.
bool PrinterSystem::readerGone(int fd) {
  pollfd entry{fd, POLLOUT, 0};
  return ::poll(&entry, 1, 0) > 0 && (entry.revents & POLLERR) != 0;
}

bool PrinterSystem::signalGroup(pid_t group, int signal) {
  if (::kill(-group, signal) == 0) return true;
  if (errno == ESRCH) forgetChildGroup(group);
  return false;
}

std::optional<std::string> PrinterSystem::output(const std::vector<std::string>& argv) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t pid = spawnWith(argv, -1, ends[1]);
  ::close(ends[1]);
  if (pid < 0) {
    ::close(ends[0]);
    return std::nullopt;
  }
  std::string text;
  bool finished = false;
  const std::int64_t deadline = nowMs() + kOutputLimitMs;
  for (std::int64_t left = kOutputLimitMs; left > 0 && !stopRequested();
       left = deadline - nowMs()) {
    whileWaiting();
    pollfd entry{ends[0], POLLIN, 0};
    const int ready =
        ::poll(&entry, 1, static_cast<int>(std::min<std::int64_t>(left, kWaitSliceMs)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    if (ready == 0) continue;
    char buffer[512];
    const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      finished = got == 0;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(ends[0]);
  const int status = endHelper(pid, finished);
  if (!finished || !WIFEXITED(status)) return std::nullopt;
  return text;
}

bool PrinterSystem::stopRequested() { return requestedStop() != 0; }

PrinterSystem& realPrinterSystem() {
  static PrinterSystem system;
  return system;
}

}  // namespace console
