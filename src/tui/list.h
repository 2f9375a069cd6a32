// A list of one-line items with a selected row kept in view.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "tui/grid.h"

namespace vlm::tui {

struct ListSelection {
  std::optional<size_t> selected;  // none: no row is selected
  size_t offset = 0;               // first item shown
};

// Draws the items from the window offset down, one per row. The window
// slides just far enough to show the selected item: with h rows and the
// selection s at or past offset + h the offset becomes s - h + 1, and with
// s before the offset it becomes s; a selection past the last item counts as
// the last item. While an item is selected every row starts with a marker
// column: `marker` on the selected row, as many blanks on the others; with
// nothing selected there is no marker column. `highlight` is patched across
// the whole selected row after its content. Returns the offset used, so that
// a click on row r maps to item offset + r.
size_t render_list(Grid& grid, ScreenRect area, std::span<const Line> items,
                   ListSelection selection, const Style& highlight, std::string_view marker = "> ");

}  // namespace vlm::tui
