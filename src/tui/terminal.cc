/*
 * Turns a terminal's input bytes, size changes and resumption after a stop into one queue of
 * events. The signal handlers only set a flag and write a byte to a pipe; waiting polls that pipe
 * beside the terminal, so both wake the same call and the real work happens outside the handlers.
 * Silence counts as well: the wait ends early when the decoder has something to settle. Handlers
 * and pipe are shared by the whole process, so one object holds them at a time, and its destructor
 * restores the earlier handlers and terminal settings.
 */
#include "tui/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

namespace vlm::tui {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The write end of the wake-up pipe, for the signal handlers; -1 while no
// Terminal exists. The flags say which signals came; the pipe's bytes only
// wake the wait, so a byte that finds the pipe full loses nothing.
volatile sig_atomic_t g_wake_fd = -1;
// Several signals of one kind before the next look at the flag merge into one event.
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_continued = 0;
struct sigaction g_previous_winch;
struct sigaction g_previous_cont;

void wake(volatile sig_atomic_t& flag) {
  // A handler can run between a failed call and the reading of its errno, and the write below may
  // change it.
  const int saved = errno;
  // Set before the byte is written, so that whoever the byte wakes finds the flag.
  flag = 1;
  const char byte = 0;
  if (g_wake_fd >= 0) (void)!::write(g_wake_fd, &byte, 1);
  errno = saved;
}

extern "C" void on_winch(int) { wake(g_resized); }
extern "C" void on_cont(int) { wake(g_continued); }

base::Error last_os_error() { return base::Error::os(errno); }

}  // namespace

base::Result<Terminal> Terminal::open() {
  if (::isatty(STDIN_FILENO)) return over_fd(STDIN_FILENO);
  const int fd = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
  if (fd < 0) return last_os_error();
  auto terminal = over_fd(fd);
  // On failure over_fd leaves the descriptor to its caller. Ownership is set only for /dev/tty;
  // standard input is borrowed and stays open.
  if (!terminal) {
    ::close(fd);
    return terminal;
  }
  terminal->owns_fd_ = true;
  return terminal;
}

base::Result<Terminal> Terminal::over_fd(int fd) {
  if (g_wake_fd >= 0) return base::Error::os(EBUSY);  // one Terminal at a time
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_NONBLOCK | O_CLOEXEC) != 0) return last_os_error();
  // The pipe and the cleared flags must be in place before the handlers, which may run as soon as
  // they are installed.
  g_wake_fd = pipe_fds[1];
  g_resized = 0;
  g_continued = 0;
  struct sigaction action {};
  action.sa_handler = on_winch;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  struct sigaction cont = action;
  cont.sa_handler = on_cont;
  const bool winch = ::sigaction(SIGWINCH, &action, &g_previous_winch) == 0;
  if (!winch || ::sigaction(SIGCONT, &cont, &g_previous_cont) != 0) {
    // Taken before the clean-up calls, which may overwrite errno.
    base::Error error = last_os_error();
    if (winch) ::sigaction(SIGWINCH, &g_previous_winch, nullptr);
    g_wake_fd = -1;
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    return error;
  }
  return Terminal(fd, false, pipe_fds[0], pipe_fds[1]);
}

Terminal::Terminal(int fd, bool owns_fd, int wake_read, int wake_write)
    : fd_(fd), owns_fd_(owns_fd), wake_read_(wake_read), wake_write_(wake_write) {}

Terminal::Terminal(Terminal&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      owns_fd_(std::exchange(other.owns_fd_, false)),
      wake_read_(std::exchange(other.wake_read_, -1)),
      wake_write_(std::exchange(other.wake_write_, -1)),
      saved_(std::exchange(other.saved_, std::nullopt)),
      decoder_(std::move(other.decoder_)),
      events_(std::move(other.events_)),
      last_input_(other.last_input_) {}

Terminal::~Terminal() {
  if (wake_read_ < 0) return;  // moved from
  if (saved_) ::tcsetattr(fd_, TCSANOW, &*saved_);
  ::sigaction(SIGWINCH, &g_previous_winch, nullptr);
  ::sigaction(SIGCONT, &g_previous_cont, nullptr);
  // Only after the old handlers are back: until then a signal could still write to this
  // descriptor, which is closed next.
  g_wake_fd = -1;
  ::close(wake_read_);
  ::close(wake_write_);
  if (owns_fd_) ::close(fd_);
}

base::Status Terminal::raw_mode_on() {
  termios current;
  if (::tcgetattr(fd_, &current) != 0) return last_os_error();
  termios raw = current;
  ::cfmakeraw(&raw);
  if (::tcsetattr(fd_, TCSANOW, &raw) != 0) return last_os_error();
  // Only the first call saves. A second one would read settings that are already raw, and the
  // original ones would be lost.
  if (!saved_) saved_ = current;
  return {};
}

base::Status Terminal::raw_mode_off() {
  if (!saved_) return {};
  if (::tcsetattr(fd_, TCSANOW, &*saved_) != 0) return last_os_error();
  // Kept when restoring failed, so that the destructor tries once more.
  saved_.reset();
  return {};
}

base::Result<TerminalSize> Terminal::size() const {
  winsize ws{};
  if (::ioctl(fd_, TIOCGWINSZ, &ws) != 0) return last_os_error();
  return TerminalSize{ws.ws_col, ws.ws_row};
}

base::Status Terminal::fill() {
  char bytes[4096];
  const ssize_t n = ::read(fd_, bytes, sizeof bytes);
  if (n < 0) {
    if (errno == EINTR || errno == EAGAIN) return {};
    return last_os_error();
  }
  if (n == 0) return base::Error::os(EIO);  // the terminal went away
  // The decoder's idle times are measured from here; a read that brought nothing leaves the time
  // as it was.
  last_input_ = Clock::now();
  std::vector<Event> out;
  decoder_.feed(std::string_view(bytes, static_cast<size_t>(n)), out);
  for (Event& e : out) events_.push_back(std::move(e));
  return {};
}

base::Result<WaitResult> Terminal::wait(milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (!events_.empty()) return WaitResult::Ready;
    // Wake up also when what the decoder holds can be settled: a lone ESC
    // that has become Esc, a paste that stalled, a sequence gone stale.
    const std::optional<milliseconds> settle = decoder_.deadline();
    auto wake = deadline;
    // With a timeout of 1000 ms and a lone ESC just read, the decoder's 50 ms win.
    if (settle) wake = std::min(wake, last_input_ + *settle);
    // Rounded up, since 0.4 ms cut to 0 would make the loop spin. A time already past becomes 0
    // below, because poll takes a negative timeout as no limit.
    const auto sleep = std::chrono::ceil<milliseconds>(wake - Clock::now());
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_read_, POLLIN, 0}};
    const int ready = ::poll(fds, 2, static_cast<int>(std::max<int64_t>(sleep.count(), 0)));
    if (ready < 0) {
      if (errno == EINTR) continue;
      return last_os_error();
    }
    if (fds[1].revents & POLLIN) {
      char drain[64];
      // The read end is non-blocking, so an empty pipe ends the loop.
      while (::read(wake_read_, drain, sizeof drain) > 0) {
      }
      // The flags are read after the drain: a signal after it leaves a byte.
      if (g_continued) {
        g_continued = 0;
        events_.push_back(ResumeEvent{});
      }
      if (g_resized) {
        // Cleared before the size is read: a change during the read sets it again and causes
        // another event.
        g_resized = 0;
        auto s = size();
        if (!s) return std::move(s).error();
        events_.push_back(ResizeEvent{s->width, s->height});
      }
    }
    // Hang-ups and errors go to the read as well, which turns them into a status instead of
    // leaving poll to return at once forever.
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      if (auto s = fill(); !s) return std::move(s).error();
    }
    if (ready == 0) {
      // No byte came in time: only now may the decoder count the silence.
      const auto now = Clock::now();
      if (settle) {
        std::vector<Event> out;
        decoder_.timeout(std::chrono::duration_cast<milliseconds>(now - last_input_), out);
        for (Event& e : out) events_.push_back(std::move(e));
      }
      // An event settled right at the deadline still counts as Ready, on the next pass.
      if (events_.empty() && now >= deadline) return WaitResult::TimedOut;
    }
  }
}

base::Result<Event> Terminal::read_event() {
  while (events_.empty()) {
    // The limit only divides the wait: a timeout leaves the queue empty and the loop waits again.
    auto r = wait(milliseconds(60'000));
    if (!r) return std::move(r).error();
  }
  Event e = std::move(events_.front());
  events_.pop_front();
  return e;
}

}  // namespace vlm::tui
