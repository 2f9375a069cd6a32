/*
 * Checks what key and mouse events come to. The key table turns each binding into text through
 * describe(), so that one string comparison covers both its kind and its argument. The mouse tests
 * call mouse_action() with a hit map and a search state that last for the whole test, so a press,
 * a drag and a release act as one gesture, and layouts handed to the save callback collect in
 * saved_.
 */
#include "app/bindings.h"

#include <gtest/gtest.h>

#include "tests/support/test_lexicon.h"

namespace vlm::app {
namespace {

using tui::KeyCode;
using tui::KeyEvent;
using tui::KeyKind;

// The defaults make an unmodified press, so a table row names only what differs from that.
KeyEvent key(KeyCode code, uint8_t mods = 0, char32_t ch = 0, KeyKind kind = KeyKind::Press) {
  KeyEvent k;
  k.code = code;
  k.ch = ch;
  k.modifiers = mods;
  k.kind = kind;
  return k;
}
KeyEvent chr(char32_t c, uint8_t mods = 0) { return key(KeyCode::Char, mods, c); }

// What a binding comes to, as text for compact tables.
std::string describe(const KeyBinding& b) {
  if (std::holds_alternative<std::monostate>(b)) return "nothing";
  if (std::holds_alternative<QuitRule>(b)) return "quit";
  const view::Action& a = std::get<view::Action>(b);
  // The character prints as its code point, so U'a' gives "insert 97".
  if (auto* c = std::get_if<view::InsertChar>(&a)) return "insert " + std::to_string(c->c);
  if (auto* m = std::get_if<view::MoveSelection>(&a)) return "move " + std::to_string(m->delta);
  if (auto* s = std::get_if<view::ScrollEntry>(&a)) return "scroll " + std::to_string(s->delta);
  // Indexed by the position of the alternative in view::Action, so the names must keep the
  // variant's order. An alternative added there needs its name at the same place here, or the
  // lookup gives a wrong name or runs past the array.
  const char* names[] = {"insert", "backspace", "move", "scroll", "enter", "tab", "focus",
                         "fullscreen", "select", "select-inflection", "set-query", "legal",
                         "escape"};
  return names[a.index()];
}

// Control bindings depend on case: l opens the legal screen while L does nothing. Alt and Shift do
// not stop a character from being inserted, and a repeat or release comes to nothing even for a
// key that is bound as a press.
TEST(KeyActionTest, Bindings) {
  const struct {
    KeyEvent key;
    std::string expected;
  } cases[] = {
      {chr(U'a'), "insert 97"},
      {chr(U'x', tui::kAlt), "insert 120"},
      {chr(U'\u00E4', tui::kShift), "insert 228"},
      {chr(U'c', tui::kControl), "quit"},
      {chr(U'f', tui::kControl), "fullscreen"},
      {chr(U'l', tui::kControl), "legal"},
      {chr(U'L', tui::kControl), "nothing"},
      {chr(U'a', tui::kControl), "nothing"},
      {chr(U'h', tui::kControl), "nothing"},
      {chr(U'j', tui::kControl), "nothing"},
      {key(KeyCode::Esc), "quit"},
      {key(KeyCode::Esc, tui::kControl), "quit"},
      {key(KeyCode::Backspace, tui::kAlt), "backspace"},
      {key(KeyCode::Enter), "enter"},
      {key(KeyCode::Tab), "tab"},
      {key(KeyCode::Up), "move -1"},
      {key(KeyCode::Up, tui::kAlt), "move -1"},
      {key(KeyCode::Up, tui::kControl), "scroll -1"},
      {key(KeyCode::Down), "move 1"},
      {key(KeyCode::Down, tui::kControl | tui::kShift), "scroll 1"},
      {key(KeyCode::BackTab), "nothing"},
      {key(KeyCode::Left), "nothing"},
      {key(KeyCode::PageDown), "nothing"},
      {key(KeyCode::Home), "nothing"},
      {key(KeyCode::F), "nothing"},
      {key(KeyCode::Enter, 0, 0, KeyKind::Repeat), "nothing"},
      {key(KeyCode::Char, 0, U'a', KeyKind::Release), "nothing"},
  };
  // All rows share one expectation, so the key's code and character are printed to tell which row
  // failed.
  for (const auto& c : cases) {
    EXPECT_EQ(describe(key_action(c.key)), c.expected)
        << "code " << int(c.key.code) << " ch " << uint32_t(c.key.ch);
  }
}

// lex_ is declared before state_ and is therefore destroyed after it.
class MouseActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lex_ = testing::make_test_lexicon({{"koira", {{"noun", {"dog"}}}}}, {{"koiran", {"koira"}}});
    state_ = std::make_unique<view::SearchState>(std::move(lex_->glosses),
                                                 std::move(lex_->morphology), view::LayoutConfig{});
    // A frame 100 cells wide makes one column one percent of the width.
    hit_.frame_area = {0, 0, 100, 24};
  }
  bool mouse(tui::MouseKind kind, uint16_t column, uint16_t row,
             tui::MouseButton button = tui::MouseButton::Left) {
    tui::MouseEvent m;
    m.kind = kind;
    m.button = button;
    m.column = column;
    m.row = row;
    return mouse_action(m, hit_, *state_, [this](const view::LayoutConfig& c) {
      saved_.push_back(c);
    });
  }

  std::unique_ptr<testing::TestLexicon> lex_;
  std::unique_ptr<view::SearchState> state_;
  view::HitMap hit_;
  std::vector<view::LayoutConfig> saved_;
};

TEST_F(MouseActionTest, BorderDragRedrawsAndSavesOnRelease) {
  EXPECT_FALSE(mouse(tui::MouseKind::Press, 39, 5));  // grabbed: no frame
  // The drag and release below mean nothing without the grab, so the test stops here if it failed.
  ASSERT_EQ(hit_.drag, view::Divider::Vertical);
  EXPECT_TRUE(mouse(tui::MouseKind::Drag, 29, 5));
  // Columns 0 to 29 are 30 of the 100 cells.
  EXPECT_EQ(state_->layout.left_pct, 30);
  // Dragging changes the layout in memory; the save callback runs once, on release.
  EXPECT_TRUE(saved_.empty());
  EXPECT_FALSE(mouse(tui::MouseKind::Release, 29, 5));
  EXPECT_FALSE(hit_.drag.has_value());
  ASSERT_EQ(saved_.size(), 1u);
  EXPECT_EQ(saved_[0].left_pct, 30);
  EXPECT_EQ(state_->generation, 0u);  // drags are no actions
}

TEST_F(MouseActionTest, ReleaseWithoutAGrabWritesNothing) {
  EXPECT_FALSE(mouse(tui::MouseKind::Release, 10, 10));
  EXPECT_TRUE(saved_.empty());
}

// The return value asks for a frame, while generation counts actions: this press gives the first
// without the second.
TEST_F(MouseActionTest, ClickOutsideEveryPaneStillRedraws) {
  EXPECT_TRUE(mouse(tui::MouseKind::Press, 5, 1));  // the query box
  EXPECT_EQ(state_->generation, 0u);
}

TEST_F(MouseActionTest, WheelScrollsOtherButtonsDoNothing) {
  EXPECT_TRUE(mouse(tui::MouseKind::WheelDown, 5, 5, tui::MouseButton::None));
  EXPECT_EQ(state_->entry_scroll, 1);
  EXPECT_TRUE(mouse(tui::MouseKind::WheelUp, 5, 5, tui::MouseButton::None));
  EXPECT_EQ(state_->entry_scroll, 0);
  // Column 39 is where the left button grabs the border in the drag test; the right button does
  // not.
  EXPECT_FALSE(mouse(tui::MouseKind::Press, 39, 5, tui::MouseButton::Right));
  EXPECT_FALSE(mouse(tui::MouseKind::Drag, 30, 5, tui::MouseButton::Middle));
  EXPECT_FALSE(mouse(tui::MouseKind::Moved, 30, 5, tui::MouseButton::None));
  EXPECT_FALSE(mouse(tui::MouseKind::WheelLeft, 30, 5, tui::MouseButton::None));
  // One for each of the two wheel steps; the four ignored events add none.
  EXPECT_EQ(state_->generation, 2u);
}

}  // namespace
}  // namespace vlm::app
