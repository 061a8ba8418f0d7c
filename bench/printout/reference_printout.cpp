// The least a printout of given bytes costs: the lines of IN, read whole first, written to OUT
// (created afresh) with one write() a line. Prints the time from before the first write to after
// the last (the clock is read without a system call), as busy_ms=MS.
//   reference_printout IN OUT
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: reference_printout IN OUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const int fd = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (!in || fd < 0) {
    std::fprintf(stderr, "reference_printout: cannot read %s or write %s\n", argv[1], argv[2]);
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t line = 0; line < bytes.size();) {
    const std::size_t end = bytes.find('\n', line);
    const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
    const std::size_t size = next - line;
    if (::write(fd, bytes.data() + line, size) != static_cast<ssize_t>(size)) return 1;
    line = next;
  }
  const std::chrono::duration<double, std::milli> busy = std::chrono::steady_clock::now() - start;
  std::printf("busy_ms=%.3f\n", busy.count());
  return ::close(fd) == 0 ? 0 : 1;
}
