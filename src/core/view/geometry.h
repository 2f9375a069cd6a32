// How the normal screen is divided into panes by the two layout
// percentages, and how a press and drag on a pane border changes them.
//
// Cells are unsigned 16-bit; percentage products and quotients are unsigned
// 32-bit and drop their remainders. Every pane is a bordered box, so the
// border between two panes is two cells wide and both cells grab it.
#pragma once

#include <cstdint>
#include <optional>

#include "core/view/hit_map.h"
#include "core/view/layout.h"
#include "core/view/state.h"
#include "tui/rect.h"

namespace vlm::view {

// The left column and the entry pane; together they cover the split area.
struct Columns {
  tui::ScreenRect left;
  tui::ScreenRect entry;
};

struct LeftPanes {
  tui::ScreenRect query_area;
  tui::ScreenRect matches_area;
  std::optional<tui::ScreenRect> inflections_area;  // none without inflections
};

// Below 40 columns the area is halved whatever left_pct says; otherwise the
// left column takes left_pct of it, kept within 16 .. width - 24.
Columns split_columns(const LayoutConfig& layout, tui::ScreenRect area);

// The query box takes the top 3 rows (fewer when the column is lower); the
// rest goes to the matches list, or is shared with the inflections list by
// matches_pct, each list keeping at least 3 rows once there are 6.
LeftPanes split_left(const LayoutConfig& layout, tui::ScreenRect left, bool has_inflections);

// The border under a press in `frame`, the whole frame area. Where the two
// borders cross, Vertical wins; Horizontal exists only with inflections and
// only inside the left column.
std::optional<Divider> divider_hit(const LayoutConfig& layout, tui::ScreenRect frame,
                                   bool has_inflections, uint16_t column, uint16_t row);

// Moves `divider` so that the pointer lies on the last column of the left
// column (Vertical) or the last row of the matches list (Horizontal), as far
// as the splits' truncation allows. Both fields end up clamped.
void drag_divider(LayoutConfig& layout, tui::ScreenRect frame, bool has_inflections,
                  Divider divider, uint16_t column, uint16_t row);

// A left press: grabs the border under it into `hit_map.drag`, or clears the
// grab. Nothing can be grabbed in fullscreen or on the legal screen, where no
// border is shown. True when a border was grabbed.
bool begin_drag(HitMap& hit_map, const SearchState& state, uint16_t column, uint16_t row);

// A left drag: moves the grabbed border to the pointer, never changing the
// generation. Drops the grab in fullscreen or on the legal screen. True when
// the position was applied, also when the layout stayed the same.
bool continue_drag(HitMap& hit_map, SearchState& state, uint16_t column, uint16_t row);

}  // namespace vlm::view
