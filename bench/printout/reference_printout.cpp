// The least a printout of given bytes costs: the lines of IN, read whole first, written to OUT
// (created afresh) with one write() a line. Prints the time from before the first write to after
// the last (the clock is read without a system call), as busy_ms=MS. With PAUSE_MS, it sleeps
// that long after each page's footer (a line holding "PAGE") that more lines follow, as the
// printout waits for a new sheet there, and the pauses are left out of the time. With `key`, it
// waits there for a key on standard input instead (a terminal its caller made raw, as LOANTAB
// reads it), the wait left out from the poll to its return, the key's read counted: the least any
// printout costs that waits for a person at each page's end.
//   reference_printout IN OUT [PAUSE_MS | key]
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: reference_printout IN OUT [PAUSE_MS | key]\n");
    return 2;
  }
  const bool awaitKeys = argc == 4 && std::string_view(argv[3]) == "key";
  const int pauseMs = argc == 4 && !awaitKeys ? std::atoi(argv[3]) : 0;
  std::ifstream in(argv[1], std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const int fd = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (!in || fd < 0) {
    std::fprintf(stderr, "reference_printout: cannot read %s or write %s\n", argv[1], argv[2]);
    return 1;
  }
  using Clock = std::chrono::steady_clock;
  std::chrono::duration<double, std::milli> busy{0};
  Clock::time_point start = Clock::now();
  for (std::size_t line = 0; line < bytes.size();) {
    const std::size_t end = bytes.find('\n', line);
    const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
    const std::size_t size = next - line;
    if (::write(fd, bytes.data() + line, size) != static_cast<ssize_t>(size)) return 1;
    const bool footer =
        std::string_view(bytes).substr(line, size).find("PAGE") != std::string::npos;
    if (footer && next < bytes.size() && (awaitKeys || pauseMs > 0)) {
      // Only the wait goes out of the time; a key's read is counted.
      busy += Clock::now() - start;
      pollfd input{STDIN_FILENO, POLLIN, 0};  // looked at only for a key
      ::poll(&input, awaitKeys ? 1 : 0, awaitKeys ? -1 : pauseMs);
      start = Clock::now();
      char key[64];
      if (awaitKeys && ::read(STDIN_FILENO, key, sizeof key) < 0) return 1;
    }
    line = next;
  }
  busy += Clock::now() - start;
  std::printf("busy_ms=%.3f\n", busy.count());
  return ::close(fd) == 0 ? 0 : 1;
}
