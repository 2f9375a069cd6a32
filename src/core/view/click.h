// Maps a left click on the last frame to at most one action: a list row, a
// link of the entry pane, the entry pane's title row, or a list's box.
// Reads only the hit map, the two list lengths and the entry scroll.
#pragma once

#include <cstdint>
#include <optional>

#include "core/view/hit_map.h"
#include "core/view/state.h"
#include "tui/rect.h"

namespace vlm::view {

// A cell inside a box's border, counted from 0 at the first inner cell.
struct InnerCell {
  uint16_t column;
  uint16_t row;

  friend bool operator==(const InnerCell&, const InnerCell&) = default;
};

// The inner cell under the position when it lies strictly inside the border
// of `box`; a box narrower or lower than 2 cells has no inside.
std::optional<InnerCell> inner_hit(tui::ScreenRect box, uint16_t column, uint16_t row);

// The item shown on the inner row under the position of a list drawn with its
// window slid down by `offset` items, when that item exists.
std::optional<uint64_t> list_row_hit(tui::ScreenRect box, uint16_t column, uint16_t row,
                                     uint64_t offset, uint64_t count);

// First that applies: a matches row, an inflections row, a link of the entry
// pane, the entry pane's top border (fullscreen on or off), a list's box
// (focus). Nothing elsewhere, and nothing on a frame that drew no panes.
std::optional<Action> click_action(const HitMap& hit_map, const SearchState& state, uint16_t column,
                                   uint16_t row);

}  // namespace vlm::view
