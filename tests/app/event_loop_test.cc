/*
 * Runs the event loop against a scripted queue of input steps and a surface that writes into a
 * string, then runs terminal set-up, resume and restore against a real pseudo-terminal. In the
 * loop tests the wait and read halves of the input share one queue, and the drawn bytes are
 * searched to count frames. In the session tests the sink numbers its writes and flushes, so a
 * chosen step can fail and the bytes recorded show how far the sequence got.
 */
#include "app/event_loop.h"

#include <termios.h>
#include <unistd.h>
#if __has_include(<pty.h>)
#include <pty.h>
#else
#include <libutil.h>
#endif

#include <cerrno>
#include <deque>
#include <map>

#include <gtest/gtest.h>

#include "app/terminal_session.h"

#include "tests/support/test_lexicon.h"
#include "tui/output_sink.h"

namespace vlm::app {
namespace {

// A scripted terminal: each step is a time-out, an event, or a failure.
struct Script {
  // The wait looks at fail_errno before event, so a failing step needs no event.
  struct Step {
    std::optional<tui::Event> event;  // none: a time-out
    int fail_errno = 0;
  };
  std::deque<Step> steps;

  // Both callbacks capture this, so the Script must stay in place while the source is in use. The
  // wait itself pops a time-out, but leaves a ready event at the front for the read to take. A
  // failing step is not popped, so another wait would fail again.
  EventSource source() {
    return {[this](std::chrono::milliseconds timeout) -> base::Result<tui::WaitResult> {
              EXPECT_EQ(timeout.count(), 250);
              // A loop that misses its quit key ends here with an error instead of reading an
              // empty deque.
              if (steps.empty()) return base::Error::msg("script ran out");
              if (steps.front().fail_errno) return base::Error::os(steps.front().fail_errno);
              if (!steps.front().event) {
                steps.pop_front();
                return tui::WaitResult::TimedOut;
              }
              return tui::WaitResult::Ready;
            },
            [this]() -> base::Result<tui::Event> {
              // Valid only after a wait that returned Ready, which means that the front step holds
              // an event.
              tui::Event e = *steps.front().event;
              steps.pop_front();
              return e;
            }};
  }
};

tui::Event key(tui::KeyCode code, char32_t ch = 0, uint8_t mods = 0) {
  tui::KeyEvent k;
  k.code = code;
  k.ch = ch;
  k.modifiers = mods;
  return k;
}

class EventLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lex_ = testing::make_test_lexicon({{"koira", {{"noun", {"dog"}}}}}, {});
    state_ = std::make_unique<view::SearchState>(std::move(lex_->glosses),
                                                 std::move(lex_->morphology), view::LayoutConfig{});
    auto surface = tui::Surface::create(
        out_, [] { return base::Result<tui::TerminalSize>(tui::TerminalSize{80, 24}); }, false);
    ASSERT_TRUE(surface.ok());
    surface_.emplace(std::move(*surface));
  }
  base::Status run() {
    EventSource source = script_.source();
    // The layout callback does nothing, so no test here saves a layout.
    return run_event_loop(source, *surface_, *state_, hit_, 1, [](const view::LayoutConfig&) {});
  }
  // Frames drawn so far: each ends by hiding the cursor.
  size_t frames() const {
    size_t n = 0;
    // Moving one byte past a match is enough: the sequence holds a single ESC, so two matches
    // cannot overlap.
    for (size_t pos = 0; (pos = out_.data.find("\x1b[?25l", pos)) != std::string::npos; ++pos) ++n;
    return n;
  }

  std::unique_ptr<testing::TestLexicon> lex_;
  std::unique_ptr<view::SearchState> state_;
  // Declared before surface_, and so destroyed after the surface that was created over it.
  tui::StringSink out_;
  std::optional<tui::Surface> surface_;
  view::HitMap hit_;
  Script script_;
};

TEST_F(EventLoopTest, DrawsOnEntryAndAfterActionsOnly) {
  script_.steps = {{std::nullopt},                      // time-out: no frame
                   {key(tui::KeyCode::Char, U'k')},      // action: frame
                   {key(tui::KeyCode::Left)},            // unbound: no frame
                   {tui::FocusGained{}},                 // ignored
                   {tui::PasteEvent{"x"}},               // ignored
                   {tui::ResizeEvent{80, 24}},           // frame
                   {tui::ResumeEvent{}},                 // frame
                   {key(tui::KeyCode::Esc)}};            // quit
  ASSERT_TRUE(run().ok());
  // One on entry, then one each for the bound key, the resize and the resume; the Esc that quits
  // draws none.
  EXPECT_EQ(frames(), 4u);
  EXPECT_EQ(state_->query, "k");
  EXPECT_TRUE(script_.steps.empty());
}

TEST_F(EventLoopTest, QuitKeysCloseTheLegalScreenFirst) {
  script_.steps = {{key(tui::KeyCode::Char, U'l', tui::kControl)},
                   {key(tui::KeyCode::Char, U'c', tui::kControl)},  // closes it
                   {key(tui::KeyCode::Char, U'c', tui::kControl)}};  // quits
  ASSERT_TRUE(run().ok());
  EXPECT_FALSE(state_->legal_screen.has_value());
  // Entry, opening and closing the legal screen; the last Ctrl+C quits without a frame.
  EXPECT_EQ(frames(), 3u);
}

TEST_F(EventLoopTest, AFailedWaitEndsTheLoopWithItsError) {
  script_.steps = {{key(tui::KeyCode::Char, U'k')}, {std::nullopt, EIO}};
  base::Status result = run();
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), base::Error::os(EIO));
}

TEST_F(EventLoopTest, AFailedDrawEndsTheLoopWithItsError) {
  // Set once the surface exists, so the frame drawn on entry fails. The script is empty: a loop
  // that went on to wait would return the script's error and not EPIPE.
  out_.fail_errno = EPIPE;
  base::Status result = run();
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), base::Error::os(EPIPE));
}

// Records the bytes of the writes and flushes that succeed; call number k
// (counting writes and flushes from 1) fails with fail[k].
struct ScriptedSink final : tui::OutputSink {
  base::Status write(std::string_view bytes) override {
    // Checked before recording, so a failed call leaves no bytes in data.
    if (auto s = step(); !s) return s;
    data.append(bytes);
    return {};
  }
  base::Status flush() override {
    if (auto s = step(); !s) return s;
    data += "<flush>";
    return {};
  }
  base::Status step() {
    // Failed calls are counted too, so a later key in fail keeps its meaning when an earlier call
    // fails.
    auto it = fail.find(++calls);
    if (it != fail.end()) return base::Error::os(it->second);
    return {};
  }
  std::string data;
  std::map<int, int> fail;
  int calls = 0;
};

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    auto term = tui::Terminal::over_fd(slave_);
    ASSERT_TRUE(term.ok());
    term_.emplace(std::move(*term));
  }
  void TearDown() override {
    // Must come before the closes: the terminal only borrows slave_, and its destructor may still
    // put attributes back on it.
    term_.reset();
    close(master_);
    close(slave_);
  }
  bool raw() const {
    termios t{};
    EXPECT_EQ(tcgetattr(slave_, &t), 0);
    // cfmakeraw clears ICANON, so this one flag tells raw mode from the pseudo-terminal's initial
    // line mode.
    return (t.c_lflag & ICANON) == 0;
  }
  // A surface that has drawn one frame, so that its cursor is hidden.
  tui::Surface surface(ScriptedSink& sink) {
    auto s = tui::Surface::create(
        sink, [] { return base::Result<tui::TerminalSize>(tui::TerminalSize{2, 1}); }, false);
    EXPECT_TRUE(s.ok());
    EXPECT_TRUE(s->draw([](tui::Grid&) {}).ok());
    // Only the bytes are dropped; calls keeps counting, so a failure planned after this must be
    // numbered from sink.calls.
    sink.data.clear();
    return std::move(*s);
  }

  int master_ = -1;
  int slave_ = -1;
  std::optional<tui::Terminal> term_;
};

const std::string kSetUp = std::string(kAltScreenOn) + std::string(kMouseOn) + "<flush>";
const std::string kRestore = std::string(kMouseOff) + std::string(kAltScreenOff) + "<flush>";

TEST_F(SessionTest, SetUpAndRestoreWriteTheirSequencesInOrder) {
  ScriptedSink sink;
  ASSERT_TRUE(setup_terminal(*term_, sink).ok());
  EXPECT_TRUE(raw());
  EXPECT_EQ(sink.data, kSetUp);

  tui::Surface shown = surface(sink);
  ASSERT_TRUE(restore_terminal(*term_, sink, &shown).ok());
  EXPECT_FALSE(raw());
  // Showing the cursor comes last, with a flush of its own, after the screen sequences are already
  // flushed.
  EXPECT_EQ(sink.data, kRestore + "\x1b[?25h<flush>");
  EXPECT_FALSE(shown.cursor_hidden());
}

// A resume sets the terminal up as at start, and the next frame is whole:
// it begins by clearing the screen.
TEST_F(SessionTest, AResumeSetsTheTerminalUpAgainAndDrawsWhole) {
  ScriptedSink sink;
  tui::Surface shown = surface(sink);
  ASSERT_TRUE(resume_terminal(*term_, sink, shown).ok());
  EXPECT_TRUE(raw());
  EXPECT_EQ(sink.data, kSetUp);
  sink.data.clear();
  ASSERT_TRUE(shown.draw([](tui::Grid&) {}).ok());
  // The draw callback paints nothing, so no cell text stands between the clear and the hiding of
  // the cursor.
  EXPECT_EQ(sink.data, "\x1b[2J<flush>\x1b[?25l<flush><flush>");
  ASSERT_TRUE(restore_terminal(*term_, sink, &shown).ok());
  EXPECT_FALSE(raw());
}

// Calls 1 and 2 are the set-up's writes and 3 its flush; the undo follows from 4. In the last case
// call 1 fails, so the undo starts at 2: leaving mouse mode succeeds and is recorded, then leaving
// the alternate screen fails at 3.
TEST_F(SessionTest, AFailedSetUpStepIsUndoneAndTheFirstFailingUndoWins) {
  const std::string on = std::string(kAltScreenOn) + std::string(kMouseOn);
  const struct {
    std::map<int, int> fail;
    int want;
    std::string bytes;
  } cases[] = {
      // The set-up's flush fails; the undo goes through.
      {{{3, EIO}}, EIO, on + kRestore},
      // The undo's first write fails too: its error is the result.
      {{{3, EIO}, {4, ENOSPC}}, ENOSPC, on},
      {{{1, EIO}, {3, ENOSPC}}, ENOSPC, std::string(kMouseOff)},
  };
  for (const auto& c : cases) {
    ScriptedSink sink;
    sink.fail = c.fail;
    base::Status s = setup_terminal(*term_, sink);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().message(), base::Error::os(c.want).message());
    // Holds even where the undo's writes fail, as raw mode does not depend on them.
    EXPECT_FALSE(raw());
    EXPECT_EQ(sink.data, c.bytes);
  }
}

TEST_F(SessionTest, TheFirstFailingRestoreStepEndsTheSequence) {
  // A failing write skips the steps after it: the cursor stays hidden.
  ASSERT_TRUE(term_->raw_mode_on().ok());
  ScriptedSink sink;
  tui::Surface hidden = surface(sink);
  // Restore's first write, call + 1, turns the mouse off; this is the second.
  sink.fail = {{sink.calls + 2, ENOSPC}};  // leaving the alternate screen
  base::Status s = restore_terminal(*term_, sink, &hidden);
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error(), base::Error::os(ENOSPC));
  EXPECT_FALSE(raw());
  EXPECT_EQ(sink.data, kMouseOff);
  EXPECT_TRUE(hidden.cursor_hidden());

  // Raw mode that cannot be switched off: nothing is written.
  term_.reset();  // one terminal at a time
  // A duplicate can be closed below without taking slave_ away from TearDown.
  const int fd = dup(slave_);
  auto gone = tui::Terminal::over_fd(fd);
  ASSERT_TRUE(gone.ok());
  ASSERT_TRUE(gone->raw_mode_on().ok());
  // The saved attributes remain, so restore still tries to put them back and gets EBADF.
  close(fd);
  ScriptedSink untouched;
  s = restore_terminal(*gone, untouched, nullptr);
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error(), base::Error::os(EBADF));
  EXPECT_EQ(untouched.data, "");
}

}  // namespace
}  // namespace vlm::app
