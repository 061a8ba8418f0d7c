// What LOANTAB sends to a terminal and to a printer that is a file, beside references that send
// the same rows the plainest way. The terminal is the real painter on the terminfo entry of
// tmux-256color at 80 x 25, its frames captured; the printer is the real port on a file.
//
// viewedSchedule: a 360-month schedule viewed one row per key (100000 at 9 %). Counters: bytes
//   per scrolled row, and those of a reference that has set its scroll region once and sends
//   line feed, carriage return and the 80 cells of each new row; the ratio; the largest frame
//   (a December row with its year block) beside the reference's bytes for it.
// referenceViewedRows: the reference's work for the same rows: the formulas in long double, the
//   row formatted with snprintf, one write() a row (to /dev/null).
// printedSchedule / referencePrintout: a 600-month printout to a file through the file port,
//   beside the same rows formatted with snprintf and written one line per write().
// menuFirstFrame: the writes of LOANTAB's first frame (its menu).
//
// Instructions per row are counted by scripts/bench.sh with callgrind, which collects inside the
// functions named *Workload only.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/headless/headless_host.hpp"
#include "console/headless/memory_printer.hpp"
#include "console/host/terminal_capabilities.hpp"
#include "console/host/terminal_painter.hpp"
#include "console/printer/printer_setting.hpp"
#include "console/program.hpp"
#include "loantab/menu.hpp"

namespace {

constexpr const char* kTerminal = "tmux-256color";
constexpr int kViewedMonths = 360;
constexpr int kPrintedMonths = 600;
constexpr int kReferenceRowBytes = 2;  // line feed and carriage return before the cells

class Capture : public console::PainterOutput {
 public:
  void send(std::string_view bytes) override {
    ++writes;
    last = bytes.size();
  }
  void cursorShapeSet() override {}

  long writes = 0;
  std::size_t last = 0;
};

struct ViewFigures {
  long rows = 0;  // scrolled in
  long bytes = 0;
  long referenceBytes = 0;
  std::size_t largestFrame = 0;
  long largestReference = 0;
  long firstFrameWrites = 0;
};

const console::TerminalCapabilities* capabilities() {
  static bool ok = false;
  static const console::TerminalCapabilities caps =
      console::TerminalCapabilities::ofType(kTerminal, ok);
  return ok ? &caps : nullptr;
}

// The headless host, whose every frame also goes through the painter; the reference's bytes are
// counted from the rows each scroll brought in.
class PaintingHost : public console::HeadlessHost {
 public:
  explicit PaintingHost(const console::TerminalCapabilities& caps)
      : glyphs_(console::terminalGlyphs(true)),
        painter_(caps, glyphs_, console::colourDepth(true, caps.colours, caps.pairs), capture_) {}

  void present(const console::ScreenView& view) override {
    HeadlessHost::present(view);
    const long writesBefore = capture_.writes;
    painter_.paint(view, {console::kRows, console::kColumns});
    const std::size_t sent = capture_.writes > writesBefore ? capture_.last : 0;
    const long scrolls = view.scroll.count - scrolls_;
    scrolls_ = view.scroll.count;
    if (scrolls <= 0) return;
    // The rows that now hold what the scrolls brought: the view window's last row is the new blank.
    long reference = 0;
    for (long k = 1; k <= scrolls; ++k) {
      const int row = view.scroll.bottom - static_cast<int>(k);
      reference += kReferenceRowBytes;
      const console::Cell* const cells = view.row(row);
      for (int column = 0; column < console::kColumns; ++column) {
        reference += glyphs_[cells[column].code].size;  // UTF-8
      }
    }
    figures.rows += scrolls;
    figures.bytes += static_cast<long>(sent);
    figures.referenceBytes += reference;
    if (sent > figures.largestFrame) {
      figures.largestFrame = sent;
      figures.largestReference = reference;
    }
  }

  std::optional<console::KeyEvent> nextKey(std::optional<std::int64_t> deadlineMs) override {
    if (!deadlineMs && figures.firstFrameWrites == 0) figures.firstFrameWrites = capture_.writes;
    return HeadlessHost::nextKey(deadlineMs);
  }

  ViewFigures figures;

 private:
  Capture capture_;
  console::Glyphs glyphs_;
  console::TerminalPainter painter_;
  long scrolls_ = 0;
};

void runLoantab(console::Host& host, console::PrinterPort& printer) {
  console::Console console(host, printer, "LOANTAB");
  try {
    console::runProgram(console, loantab::run);
  } catch (const console::ScriptExhausted&) {
    // the end of the keys: the program waits at its menu
  }
}

[[gnu::noinline]] ViewFigures viewedScheduleWorkload(const console::TerminalCapabilities& caps) {
  PaintingHost host(caps);
  console::MemoryPrinter printer;
  host.press("S100000\r9\r360\rJUL 1995\r");
  for (int row = 0; row < kViewedMonths; ++row) host.pressKey(console::keys::down);
  host.press("n");
  runLoantab(host, printer);
  return host.figures;
}

void viewedSchedule(benchmark::State& state) {
  const console::TerminalCapabilities* caps = capabilities();
  if (caps == nullptr) {
    state.SkipWithError("no terminfo entry for tmux-256color");
    return;
  }
  ViewFigures figures;
  for (auto _ : state) figures = viewedScheduleWorkload(*caps);
  const auto rows = static_cast<double>(figures.rows);
  state.counters["rows"] = rows;
  state.counters["bytes_per_row"] = static_cast<double>(figures.bytes) / rows;
  state.counters["reference_bytes_per_row"] = static_cast<double>(figures.referenceBytes) / rows;
  state.counters["bytes_ratio"] =
      static_cast<double>(figures.bytes) / static_cast<double>(figures.referenceBytes);
  state.counters["largest_frame"] = static_cast<double>(figures.largestFrame);
  state.counters["largest_reference"] = static_cast<double>(figures.largestReference);
  state.counters["per_row"] = benchmark::Counter(
      kViewedMonths, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(viewedSchedule)->Unit(benchmark::kMillisecond);

// The thousands grouped with commas, two decimals.
void money(char* out, std::size_t size, long double value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.2Lf", value);
  const std::string text(digits);
  const std::size_t point = text.find('.');
  std::string grouped;
  for (std::size_t i = 0; i < point; ++i) {
    if (i > 0 && (point - i) % 3 == 0 && text[i - 1] != '-') grouped += ',';
    grouped += text[i];
  }
  std::snprintf(out, size, "%s%s", grouped.c_str(), text.c_str() + point);
}

// One schedule row, as LOANTAB shows it, for months of a loan; calls row(text, size) for each.
template <class Row>
void referenceRows(int months, long double amount, long double annualRate, const Row& row) {
  static const char* const kMonthNames[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  const long double rate = annualRate / 1200.0L;
  const long double payment =
      std::round(amount * rate / (1.0L - std::pow(1.0L + rate, -months)) * 100.0L) / 100.0L;
  long double balance = amount;
  long double due = payment * months;
  for (int month = 1; month <= months; ++month) {
    const long double interest = std::round(balance * rate * 100.0L) / 100.0L;
    const long double principal = payment - interest;
    balance -= principal;
    due -= payment;
    char interestText[24], principalText[24], balanceText[24], dueText[24], line[128];
    money(interestText, sizeof interestText, interest);
    money(principalText, sizeof principalText, principal);
    money(balanceText, sizeof balanceText, balance);
    money(dueText, sizeof dueText, due);
    const int size = std::snprintf(line, sizeof line, "%5d  %s %4d  $%12s   $%12s   $%14s  $%13s ",
                                   month, kMonthNames[(month + 5) % 12], 1995 + (month + 5) / 12,
                                   interestText, principalText, balanceText, dueText);
    row(line, static_cast<std::size_t>(size));
  }
}

[[gnu::noinline]] std::size_t referenceViewedRowsWorkload(int fd) {
  std::size_t sent = 0;
  referenceRows(kViewedMonths, 100000.0L, 9.0L, [&](const char* text, std::size_t) {
    char frame[160] = "\n\r";
    const int cells = std::snprintf(frame + kReferenceRowBytes, sizeof frame - kReferenceRowBytes,
                                    "%-80.80s", text);
    const auto length = static_cast<std::size_t>(kReferenceRowBytes + cells);
    sent += static_cast<std::size_t>(std::max<ssize_t>(::write(fd, frame, length), 0));
  });
  return sent;
}

void referenceViewedRows(benchmark::State& state) {
  const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  std::size_t sent = 0;
  for (auto _ : state) sent = referenceViewedRowsWorkload(fd);
  ::close(fd);
  state.counters["bytes_per_row"] = static_cast<double>(sent) / kViewedMonths;
  state.counters["per_row"] = benchmark::Counter(
      kViewedMonths, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(referenceViewedRows)->Unit(benchmark::kMillisecond);

std::string printoutPath() {
  const char* directory = std::getenv("TMPDIR");
  return std::string(directory != nullptr && *directory != '\0' ? directory : "/tmp") +
         "/terminal_bench_printout." + std::to_string(::getpid());
}

// From the key that starts the printout to the menu after "printing Complete".
[[gnu::noinline]] void printedScheduleWorkload(const std::string& path) {
  ::unlink(path.c_str());
  console::HeadlessHost host;
  const std::unique_ptr<console::PrinterPort> printer = console::printerFromSetting(path.c_str());
  host.press("P150000\r7.5\r600\rJAN 1995\r ");
  for (int page = 0; page < 16; ++page) host.press("\r");  // a new sheet after each page
  runLoantab(host, *printer);
}

void printedSchedule(benchmark::State& state) {
  const std::string path = printoutPath();
  for (auto _ : state) printedScheduleWorkload(path);
  FILE* file = std::fopen(path.c_str(), "rb");
  long size = 0;
  if (file != nullptr && std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  if (file != nullptr) std::fclose(file);
  ::unlink(path.c_str());
  state.counters["printed_bytes"] = static_cast<double>(size);
  state.counters["per_month"] = benchmark::Counter(
      kPrintedMonths, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(printedSchedule)->Unit(benchmark::kMillisecond);

[[gnu::noinline]] void referencePrintoutWorkload(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
  referenceRows(kPrintedMonths, 150000.0L, 7.5L, [&](const char* text, std::size_t size) {
    char line[160];
    const int length = std::snprintf(line, sizeof line, "%.*s\r\n", static_cast<int>(size), text);
    if (::write(fd, line, static_cast<std::size_t>(length)) < 0) std::abort();
  });
  ::close(fd);
}

void referencePrintout(benchmark::State& state) {
  const std::string path = printoutPath();
  for (auto _ : state) referencePrintoutWorkload(path);
  ::unlink(path.c_str());
  state.counters["per_month"] = benchmark::Counter(
      kPrintedMonths, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(referencePrintout)->Unit(benchmark::kMillisecond);

void menuFirstFrame(benchmark::State& state) {
  const console::TerminalCapabilities* caps = capabilities();
  if (caps == nullptr) {
    state.SkipWithError("no terminfo entry for tmux-256color");
    return;
  }
  long writes = 0;
  for (auto _ : state) {
    PaintingHost host(*caps);
    console::MemoryPrinter printer;
    runLoantab(host, printer);
    writes = host.figures.firstFrameWrites;
  }
  state.counters["first_frame_writes"] = static_cast<double>(writes);
}
BENCHMARK(menuFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
