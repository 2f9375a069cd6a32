// The key and mouse bindings: what one input event does to the dictionary.
#pragma once

#include <functional>
#include <variant>

#include "core/view/hit_map.h"
#include "core/view/layout.h"
#include "core/view/state.h"
#include "tui/event.h"

namespace vlm::app {

// Esc and Ctrl+C: quit while the legal screen is closed, else close it.
struct QuitRule {};

// What a key asks for: nothing (and no frame), an action, or the quit rule.
using KeyBinding = std::variant<std::monostate, view::Action, QuitRule>;

// Only presses count; the Control modifier matters only for characters, Up
// and Down.
KeyBinding key_action(const tui::KeyEvent& key);

// Applies one mouse event: a left press grabs a pane border or clicks, a
// left drag moves a grabbed border, a left release ends the drag and saves
// the layout through `save`, the wheel scrolls the entry pane. Returns true
// when a frame should follow.
bool mouse_action(const tui::MouseEvent& mouse, view::HitMap& hit, view::SearchState& state,
                  const std::function<void(const view::LayoutConfig&)>& save);

}  // namespace vlm::app
