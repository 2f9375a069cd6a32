#include "tui/terminal.h"

#include <cerrno>

namespace vlm::tui {

base::Result<Terminal> Terminal::open() { return base::Error::os(ENOTTY); }
base::Result<Terminal> Terminal::over_fd(int) { return base::Error::os(ENOTTY); }
Terminal::Terminal(Terminal&& other) noexcept
    : fd_(other.fd_), owns_fd_(other.owns_fd_), wake_read_(other.wake_read_),
      wake_write_(other.wake_write_) {}
Terminal::~Terminal() = default;
base::Status Terminal::raw_mode_on() { return base::Error::os(ENOTTY); }
base::Status Terminal::raw_mode_off() { return {}; }
base::Result<TerminalSize> Terminal::size() const { return base::Error::os(ENOTTY); }
base::Result<WaitResult> Terminal::wait(std::chrono::milliseconds) { return WaitResult::TimedOut; }
base::Result<Event> Terminal::read_event() { return base::Error::os(ENOTTY); }

}  // namespace vlm::tui
