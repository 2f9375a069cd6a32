/*
 * Settles the selection and the window first, then draws row by row: marker or blanks, the item's
 * spans, and last the highlight, so that it covers both.
 */
#include "tui/list.h"

#include <algorithm>

#include "tui/cell_width.h"

namespace vlm::tui {

size_t render_list(Grid& grid, ScreenRect area, std::span<const Line> items,
                   ListSelection selection, const Style& highlight, std::string_view marker) {
  size_t offset = selection.offset;
  std::optional<size_t> selected;
  if (selection.selected && !items.empty()) {
    selected = std::min(*selection.selected, items.size() - 1);
  }
  const size_t rows = area.height;
  // Without rows the offset stays as it was. With 3 rows, offset 0 and item 5 selected it becomes
  // 3, which puts the item on the last row.
  if (selected && rows > 0) {
    if (*selected >= offset + rows) offset = *selected - rows + 1;
    if (*selected < offset) offset = *selected;
  }
  if (area.empty()) return offset;

  const uint16_t end = area.right();
  // Rows start after the marker column, as wide as the marker.
  const size_t marker_cells = selected ? text_cells(marker) : 0;
  // A marker wider than the area is cut at its edge, which leaves the items no room.
  const auto text_x = static_cast<uint16_t>(std::min<size_t>(area.x + marker_cells, end));
  const std::string blanks(static_cast<size_t>(text_x - area.x), ' ');

  for (size_t row = 0; row < rows && offset + row < items.size(); ++row) {
    const size_t index = offset + row;
    const auto y = static_cast<uint16_t>(area.y + row);
    const bool is_selected = selected && *selected == index;
    if (selected) grid.put_text(area.x, y, is_selected ? marker : blanks, {}, text_x);
    grid.put_line(text_x, y, items[index], {}, end);
    if (is_selected) grid.patch_style({area.x, y, area.width, 1}, highlight);
  }
  return offset;
}

}  // namespace vlm::tui
