#include "tui/list.h"

#include <algorithm>

#include "base/utf8.h"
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
  if (selected && rows > 0) {
    if (*selected >= offset + rows) offset = *selected - rows + 1;
    if (*selected < offset) offset = *selected;
  }
  if (area.empty()) return offset;

  const uint16_t end = area.right();
  uint16_t text_x = area.x;
  if (selected) {
    // The marker's width in cells, so that blanks of the same width line up.
    for (size_t pos = 0; pos < marker.size();) {
      char32_t c = base::decode_utf8(marker, pos);
      if (!is_control(c)) text_x = static_cast<uint16_t>(text_x + cell_width(c));
    }
    text_x = std::min(text_x, end);
  }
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
