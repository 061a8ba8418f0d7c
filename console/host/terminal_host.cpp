// The terminal host: the screen painted, keys read and decoded, stops turned into ends.
#include "console/host/terminal_host.hpp"

#include <curses.h>

#include <algorithm>
#include <chrono>
#include <csignal>

#include "console/exit_status.hpp"
#include "console/host/small_terminal.hpp"
#include "console/host/terminal_keys.hpp"
#include "console/host/terminal_painter.hpp"
#include "console/host/terminal_session.hpp"
#include "console/stop_request.hpp"

namespace console {

namespace {

// The longest wait with a deadline in one poll (a poll takes an int of milliseconds).
constexpr std::int64_t kLongestWaitMs = 1 << 30;

// Keys held while the terminal is too small, beyond which more are dropped (a paste).
constexpr std::size_t kMostHeldKeys = 256;

}  // namespace

struct TerminalHost::Parts {
  std::unique_ptr<TerminalSession> session;
  TerminalPainter painter;
  TerminalKeys keys;
};

std::unique_ptr<TerminalHost> TerminalHost::open(std::string& why) {
  std::unique_ptr<TerminalSession> session = TerminalSession::open(why);
  if (!session) return nullptr;
  TerminalSession& opened = *session;
  TerminalPainter painter(TerminalCapabilities::fromTerminfo(), terminalGlyphs(opened.unicode()),
                          opened.colourDepth(), opened);
  TerminalKeys keys(TerminalSession::wakeDescriptor(), TerminalSession::takeSizeSignal);
  auto parts =
      std::unique_ptr<Parts>(new Parts{std::move(session), std::move(painter), std::move(keys)});
  return std::unique_ptr<TerminalHost>(new TerminalHost(std::move(parts)));
}

TerminalHost::TerminalHost(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

TerminalHost::~TerminalHost() = default;

TerminalSize TerminalHost::size() const {
  return {parts_->session->height(), parts_->session->width()};
}

void TerminalHost::present(const ScreenView& view) {
  held_ = false;
  if (TerminalSession::takeWake()) parts_->painter.repaint(size());
  parts_->painter.paint(view, size());
  pacing_.painted();
}

bool TerminalHost::holdFrame() {
  held_ = pacing_.mayHold(steadyNowUs()) && !mustRedraw();
  return held_;
}

bool TerminalHost::mustRedraw() const { return TerminalSession::resumePending(); }

std::optional<KeyEvent> TerminalHost::nextKey(std::optional<std::int64_t> deadlineMs) {
  while (true) {
    if (const int signal = requestedStop()) {
      throw TerminalStop{kSignalStatusBase + signal};
    }
    const bool fits = screenFits(parts_->session->height(), parts_->session->width());
    if (fits && !heldKeys_.empty()) {
      Key key = std::move(heldKeys_.front());
      heldKeys_.pop_front();
      return key;
    }
    // Without a deadline the wait has no end but a key, a change of size or a signal; one at the
    // clock's start or before has passed without a read of the clock (a look).
    int wait = -1;
    if (deadlineMs && *deadlineMs <= 0) {
      wait = 0;
    } else if (deadlineMs) {
      wait = static_cast<int>(std::clamp<std::int64_t>(*deadlineMs - nowMs(), 0, kLongestWaitMs));
    }
    Key key;
    const TerminalKeys::Result result = parts_->keys.read(wait, capitalsRule_, key);
    if (TerminalSession::takeWake()) parts_->painter.repaint(size());
    switch (result) {
      case TerminalKeys::Result::key:
        if (fits) return key;
        hold(key);
        break;
      case TerminalKeys::Result::resized:
        parts_->session->sizeChanged();
        parts_->painter.repaint(size());
        break;
      case TerminalKeys::Result::gone:
        parts_->session->abandon();
        throw TerminalStop{kSignalStatusBase + SIGHUP};
      case TerminalKeys::Result::nothing:
        break;
    }
    // A wait of 0 was a look after the deadline: the clock need not be read again.
    if (deadlineMs && (wait == 0 || nowMs() >= *deadlineMs)) return std::nullopt;
  }
}

void TerminalHost::hold(const Key& key) {
  if (key == "\x03") throw TerminalStop{kBreakStatus};
  if (heldKeys_.size() < kMostHeldKeys) heldKeys_.push_back(key);
}

std::int64_t TerminalHost::nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TerminalHost::bell() { beep(); }

}  // namespace console
