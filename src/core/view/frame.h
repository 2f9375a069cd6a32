// Composing one frame from the search state: the legal screen, the entry
// pane in fullscreen below the query box, or the normal screen with the
// query box, the matches list, the inflections list and the entry pane.
//
// Drawing changes the state only by lowering `entry_scroll` (and the legal
// screen's scroll) to what the content allows, and leaves in the HitMap what
// the mouse needs about the frame just drawn.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/view/hit_map.h"
#include "core/view/state.h"
#include "tui/grid.h"
#include "tui/rect.h"
#include "tui/style.h"

namespace vlm::view {

// Draws the whole frame over the grid's area. `headword_count` is the key
// count of the headword index, read once at start-up. Never touches
// `hit.drag`; the entry lines in `hit` are rebuilt only when the state's
// generation or the entry pane's inner width changed.
void draw_frame(tui::Grid& frame, SearchState& state, HitMap& hit, uint64_t headword_count);

// The query box: "> " and the query, red throughout while a search found
// nothing. The title is fitted from `variants`.
void draw_query_box(tui::Grid& frame, const SearchState& state, tui::ScreenRect area,
                    std::span<const std::string_view> variants);

// One bordered list, cyan-bordered when focused, dark grey otherwise, with
// the marker "> " on the selected row (none for an empty list) and
// `highlight` across it. The window starts at offset 0 and slides just far
// enough to show the selection; returns the offset it used.
uint64_t draw_list(tui::Grid& frame, std::vector<tui::Line> items, std::string_view title,
                   tui::ScreenRect area, bool focused, uint64_t selected,
                   const tui::Style& highlight);

// The entry pane over `area` with its lines from the cache in `hit`;
// lowers `state.entry_scroll` so that the last line can reach the bottom
// row but no further.
void draw_entry_pane(tui::Grid& frame, SearchState& state, HitMap& hit, tui::ScreenRect area,
                     std::span<const std::string_view> variants);

}  // namespace vlm::view
