/*
 * Maps decoded key and mouse events to changes of the search state. The key side only returns a
 * binding, which the caller applies, so the quit rule can be settled there. The mouse side applies
 * its effect at once, because a drag spans several events: the press records it in the hit map,
 * later motion continues it, and the release clears it and saves the layout.
 */
#include "app/bindings.h"

#include "core/view/click.h"
#include "core/view/geometry.h"

namespace vlm::app {

KeyBinding key_action(const tui::KeyEvent& key) {
  if (key.kind != tui::KeyKind::Press) return {};
  const bool control = (key.modifiers & tui::kControl) != 0;
  switch (key.code) {
    case tui::KeyCode::Char:
      if (!control) return view::Action{view::InsertChar{key.ch}};
      // Control with a character not listed here gives an empty binding, so the character is not
      // inserted as text.
      if (key.ch == U'c') return QuitRule{};
      if (key.ch == U'f') return view::Action{view::ToggleFullscreen{}};
      if (key.ch == U'l') return view::Action{view::ToggleLegal{}};
      return {};
    case tui::KeyCode::Esc:
      return QuitRule{};
    case tui::KeyCode::Backspace:
      return view::Action{view::Backspace{}};
    case tui::KeyCode::Enter:
      return view::Action{view::Enter{}};
    case tui::KeyCode::Tab:
      return view::Action{view::Tab{}};
    case tui::KeyCode::Up:
      if (control) return view::Action{view::ScrollEntry{-1}};
      return view::Action{view::MoveSelection{-1}};
    case tui::KeyCode::Down:
      if (control) return view::Action{view::ScrollEntry{1}};
      return view::Action{view::MoveSelection{1}};
    default:
      return {};
  }
}

bool mouse_action(const tui::MouseEvent& mouse, view::HitMap& hit, view::SearchState& state,
                  const std::function<void(const view::LayoutConfig&)>& save) {
  const bool left = mouse.button == tui::MouseButton::Left;
  switch (mouse.kind) {
    case tui::MouseKind::Press:
      if (!left) return false;
      // The border is tried first, so a press that starts a drag is not also handled as a click.
      if (view::begin_drag(hit, state, mouse.column, mouse.row)) return false;
      if (auto action = view::click_action(hit, state, mouse.column, mouse.row)) {
        view::apply_action(state, std::move(*action));
      }
      // A frame follows even when the click met nothing that yields an action.
      return true;
    case tui::MouseKind::Drag:
      return left && view::continue_drag(hit, state, mouse.column, mouse.row);
    case tui::MouseKind::Release:
      // The open drag is the condition for saving, so releasing the button after a plain click
      // writes no file.
      if (left && hit.drag) {
        hit.drag.reset();
        save(state.layout);
      }
      return false;
    case tui::MouseKind::WheelDown:
      view::apply_action(state, view::ScrollEntry{1});
      return true;
    case tui::MouseKind::WheelUp:
      view::apply_action(state, view::ScrollEntry{-1});
      return true;
    default:
      return false;
  }
}

}  // namespace vlm::app
