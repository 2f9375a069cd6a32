#include "tui/terminal.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#if __has_include(<pty.h>)
#include <pty.h>
#else
#include <libutil.h>
#endif

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace vlm::tui {
namespace {

using std::chrono::milliseconds;

// Compares the four flag words and the control characters one by one. A memcmp over the whole
// struct would also take in padding, whose bytes are unspecified.
bool same_attributes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// The fixture opens both ends and closes them itself. A Terminal local to a test body is destroyed
// before TearDown, so it can still restore the attributes while the slave is open.
class PtyTest : public testing::Test {
 protected:
  void SetUp() override {
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 24;
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &ws), 0) << std::strerror(errno);
    ASSERT_EQ(tcgetattr(slave_, &original_), 0);
  }
  void TearDown() override {
    close(master_);
    close(slave_);
  }
  // Uses EXPECT because an ASSERT cannot be used in a function that returns a value.
  termios attributes() const {
    termios t{};
    EXPECT_EQ(tcgetattr(slave_, &t), 0);
    return t;
  }
  void type(std::string_view bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  int master_ = -1;
  int slave_ = -1;
  termios original_{};
};

TEST_F(PtyTest, RawModeOnAndOffRestoresTheFirstSavedAttributes) {
  auto term = Terminal::over_fd(slave_);
  ASSERT_TRUE(term.ok());
  ASSERT_TRUE(term->raw_mode_off().ok());  // nothing saved: nothing to do
  ASSERT_TRUE(term->raw_mode_on().ok());
  termios raw = attributes();
  EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
  EXPECT_EQ(raw.c_oflag & OPOST, 0u);
  // If this second call saved the attributes again, it would save the raw ones, and switching off
  // would leave the terminal raw.
  ASSERT_TRUE(term->raw_mode_on().ok());  // the first saved attributes stay
  EXPECT_TRUE(term->raw_mode());
  ASSERT_TRUE(term->raw_mode_off().ok());
  EXPECT_TRUE(same_attributes(attributes(), original_));
  EXPECT_FALSE(term->raw_mode());

  // Left on, it is switched off when the terminal goes away.
  {
    // The duty to restore moves along with the object: the end of this block destroys moved,
    // although term itself lives on.
    Terminal moved = std::move(*term);
    ASSERT_TRUE(moved.raw_mode_on().ok());
  }
  EXPECT_TRUE(same_attributes(attributes(), original_));
}

TEST_F(PtyTest, SizeInputAndResize) {
  auto term = Terminal::over_fd(slave_);
  ASSERT_TRUE(term.ok());
  EXPECT_EQ(Terminal::over_fd(slave_).error(), base::Error::os(EBUSY));
  ASSERT_TRUE(term->raw_mode_on().ok());
  auto size = term->size();
  ASSERT_TRUE(size.ok());
  EXPECT_EQ(*size, (TerminalSize{80, 24}));

  auto wait = term->wait(milliseconds(10));
  ASSERT_TRUE(wait.ok());
  EXPECT_EQ(*wait, WaitResult::TimedOut);

  type("\x1b[1;5Ax");
  auto e = term->read_event();
  ASSERT_TRUE(e.ok());
  KeyEvent up;
  up.code = KeyCode::Up;
  up.modifiers = kControl;
  EXPECT_EQ(*e, Event(up));
  EXPECT_EQ(*term->wait(milliseconds(0)), WaitResult::Ready);
  KeyEvent x;
  x.ch = 'x';
  EXPECT_EQ(*term->read_event(), Event(x));

  type("\x1b");  // a lone ESC arrives once the delay has passed
  ASSERT_EQ(*term->wait(milliseconds(2000)), WaitResult::Ready);
  KeyEvent esc;
  esc.code = KeyCode::Esc;
  EXPECT_EQ(*term->read_event(), Event(esc));

  winsize ws{};
  ws.ws_col = 100;
  ws.ws_row = 30;
  ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &ws), 0);
  raise(SIGWINCH);  // the pty is not our controlling terminal: signal ourselves
  ASSERT_EQ(*term->wait(milliseconds(2000)), WaitResult::Ready);
  EXPECT_EQ(*term->read_event(), Event(ResizeEvent{100, 30}));
  EXPECT_EQ(*term->wait(milliseconds(0)), WaitResult::TimedOut);

  // A continue, alone and with a size change while stopped: the resume
  // comes first, once however many signals came.
  raise(SIGCONT);
  ASSERT_EQ(*term->wait(milliseconds(2000)), WaitResult::Ready);
  EXPECT_EQ(*term->read_event(), Event(ResumeEvent{}));
  raise(SIGWINCH);
  raise(SIGCONT);
  raise(SIGCONT);
  ASSERT_EQ(*term->wait(milliseconds(2000)), WaitResult::Ready);
  EXPECT_EQ(*term->read_event(), Event(ResumeEvent{}));
  EXPECT_EQ(*term->read_event(), Event(ResizeEvent{100, 30}));
  EXPECT_EQ(*term->wait(milliseconds(0)), WaitResult::TimedOut);
}

// The waits between writes are the pauses of the input. An event that is
// settled by time must come soon after the decoder's deadline, long before
// the wait's own time-out.
TEST_F(PtyTest, WaitKeepsTheDecoderDeadlines) {
  auto term = Terminal::over_fd(slave_);
  ASSERT_TRUE(term.ok());
  ASSERT_TRUE(term->raw_mode_on().ok());
  auto next = [&]() -> Event {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(*term->wait(milliseconds(10'000)), WaitResult::Ready);
    EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(5'000));
    return *term->read_event();
  };
  KeyEvent esc;
  esc.code = KeyCode::Esc;
  KeyEvent p, a_umlaut, x, ctrl_c;
  p.ch = 'p';
  a_umlaut.ch = U'ä';
  x.ch = 'x';
  ctrl_c.ch = 'c';
  ctrl_c.modifiers = kControl;

  // Esc, then a mouse report 10 ms later: both arrive.
  type("\x1b");
  EXPECT_EQ(*term->wait(milliseconds(10)), WaitResult::TimedOut);
  type("\x1b[<35;10;5M");
  EXPECT_EQ(next(), Event(esc));
  EXPECT_EQ(next(), Event(MouseEvent{MouseKind::Moved, MouseButton::None, 0, 9, 4}));

  // A character split by a long pause is still one character.
  type("p\xC3");
  EXPECT_EQ(next(), Event(p));
  EXPECT_EQ(*term->wait(milliseconds(250)), WaitResult::TimedOut);
  type("\xA4");
  EXPECT_EQ(next(), Event(a_umlaut));

  // A paste without its end ends once its bytes stop.
  type("\x1b[200~koi");
  EXPECT_EQ(next(), Event(PasteEvent{"koi"}));
  type("\x03");
  EXPECT_EQ(next(), Event(ctrl_c));

  // A stale sequence is given up and swallows no later key.
  type("\x1b[<0;");
  EXPECT_EQ(*term->wait(InputDecoder::kGiveUp + milliseconds(200)), WaitResult::TimedOut);
  type("x");
  EXPECT_EQ(next(), Event(x));
}

TEST(TerminalTest, ErrorsAreOperatingSystemErrors) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  {
    // The inner block destroys the Terminal before the descriptor it reads from is closed.
    auto term = Terminal::over_fd(fds[0]);
    ASSERT_TRUE(term.ok());
    base::Status s = term->raw_mode_on();
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error(), base::Error::os(ENOTTY));
    EXPECT_FALSE(term->raw_mode());
    EXPECT_EQ(term->size().error(), base::Error::os(ENOTTY));
    // With the only write end closed, a read reports end of input at once, which read_event turns
    // into EIO.
    close(fds[1]);  // end of input is an error, not a busy loop
    EXPECT_EQ(term->read_event().error(), base::Error::os(EIO));
  }
  close(fds[0]);
}

}  // namespace
}  // namespace vlm::tui
