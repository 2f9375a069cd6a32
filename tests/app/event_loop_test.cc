#include "app/event_loop.h"

#include <cerrno>
#include <deque>

#include <gtest/gtest.h>

#include "tests/support/test_lexicon.h"
#include "tui/output_sink.h"

namespace vlm::app {
namespace {

// A scripted terminal: each step is a time-out, an event, or a failure.
struct Script {
  struct Step {
    std::optional<tui::Event> event;  // none: a time-out
    int fail_errno = 0;
  };
  std::deque<Step> steps;

  EventSource source() {
    return {[this](std::chrono::milliseconds timeout) -> base::Result<tui::WaitResult> {
              EXPECT_EQ(timeout.count(), 250);
              if (steps.empty()) return base::Error::msg("script ran out");
              if (steps.front().fail_errno) return base::Error::os(steps.front().fail_errno);
              if (!steps.front().event) {
                steps.pop_front();
                return tui::WaitResult::TimedOut;
              }
              return tui::WaitResult::Ready;
            },
            [this]() -> base::Result<tui::Event> {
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
    return run_event_loop(source, *surface_, *state_, hit_, 1, [](const view::LayoutConfig&) {});
  }
  // Frames drawn so far: each ends by hiding the cursor.
  size_t frames() const {
    size_t n = 0;
    for (size_t pos = 0; (pos = out_.data.find("\x1b[?25l", pos)) != std::string::npos; ++pos) ++n;
    return n;
  }

  std::unique_ptr<testing::TestLexicon> lex_;
  std::unique_ptr<view::SearchState> state_;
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
                   {key(tui::KeyCode::Esc)}};            // quit
  ASSERT_TRUE(run().ok());
  EXPECT_EQ(frames(), 3u);
  EXPECT_EQ(state_->query, "k");
  EXPECT_TRUE(script_.steps.empty());
}

TEST_F(EventLoopTest, QuitKeysCloseTheLegalScreenFirst) {
  script_.steps = {{key(tui::KeyCode::Char, U'l', tui::kControl)},
                   {key(tui::KeyCode::Char, U'c', tui::kControl)},  // closes it
                   {key(tui::KeyCode::Char, U'c', tui::kControl)}};  // quits
  ASSERT_TRUE(run().ok());
  EXPECT_FALSE(state_->legal_screen.has_value());
  EXPECT_EQ(frames(), 3u);
}

TEST_F(EventLoopTest, AFailedWaitEndsTheLoopWithItsError) {
  script_.steps = {{key(tui::KeyCode::Char, U'k')}, {std::nullopt, EIO}};
  base::Status result = run();
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), base::Error::os(EIO));
}

TEST_F(EventLoopTest, AFailedDrawEndsTheLoopWithItsError) {
  out_.fail_errno = EPIPE;
  base::Status result = run();
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), base::Error::os(EPIPE));
}

}  // namespace
}  // namespace vlm::app
