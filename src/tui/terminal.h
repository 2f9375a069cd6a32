// The terminal device: raw mode, its size, and decoded input events.
//
// The device is standard input when it is a terminal, else the controlling
// terminal "/dev/tty". Size changes are noticed through SIGWINCH and a
// continue after a stop through SIGCONT (each handler only writes a byte to a
// pipe); they arrive as resize and resume events. The device may be in
// non-blocking mode (left so by another program): a read that finds nothing
// counts as no input. One Terminal exists at a time. Errors are
// operating-system errors, without context.
#pragma once

#include <termios.h>

#include <chrono>
#include <deque>
#include <optional>

#include "base/result.h"
#include "tui/event.h"
#include "tui/input_decoder.h"
#include "tui/rect.h"

namespace vlm::tui {

enum class WaitResult : uint8_t { Ready, TimedOut };

class Terminal {
 public:
  // Opens the device and starts noticing size changes and continues.
  static base::Result<Terminal> open();
  // Uses `fd`, which is borrowed and must outlive the terminal (tests hand
  // it one end of a pseudo-terminal).
  static base::Result<Terminal> over_fd(int fd);

  Terminal(Terminal&& other) noexcept;
  Terminal& operator=(Terminal&&) = delete;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  // Puts saved attributes back when raw mode is still on and stops noticing
  // size changes and continues.
  ~Terminal();

  int fd() const { return fd_; }

  // Saves the device's attributes (unless saved already: the first ones are
  // kept) and sets the raw attributes of cfmakeraw. On failure the mode is
  // unchanged.
  base::Status raw_mode_on();
  // Puts the saved attributes back and forgets them; does nothing when none
  // are saved.
  base::Status raw_mode_off();
  bool raw_mode() const { return saved_.has_value(); }

  base::Result<TerminalSize> size() const;

  // Waits until an event can be read or `timeout` passed. While it waits the
  // decoder's deadline is kept, so that a lone ESC, a stalled paste or a
  // stale sequence is settled in time and no key stays held back.
  base::Result<WaitResult> wait(std::chrono::milliseconds timeout);
  // Reads one event, waiting for it when none is ready.
  base::Result<Event> read_event();

 private:
  Terminal(int fd, bool owns_fd, int wake_read, int wake_write);
  base::Status fill();  // reads what is available into the event queue

  int fd_ = -1;
  bool owns_fd_ = false;
  int wake_read_ = -1;  // the pipe of the SIGWINCH and SIGCONT handlers
  int wake_write_ = -1;
  std::optional<termios> saved_;
  InputDecoder decoder_;
  std::deque<Event> events_;
  std::chrono::steady_clock::time_point last_input_;  // when bytes were last read
};

}  // namespace vlm::tui
