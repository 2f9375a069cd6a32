/*
 * Styles the area first, then lays the lines over it, since each written cell patches the style it
 * finds.
 */
#include "tui/paragraph.h"

namespace vlm::tui {

void render_paragraph(Grid& grid, ScreenRect area, const Paragraph& paragraph) {
  if (area.empty()) return;
  grid.patch_style(area, paragraph.style);
  const size_t first = paragraph.scroll_y;
  const auto& lines = paragraph.lines;
  // A scroll past the last line draws no text.
  for (uint16_t row = 0; row < area.height && first + row < lines.size(); ++row) {
    grid.put_line(area.x, static_cast<uint16_t>(area.y + row), lines[first + row], {}, area.right(),
                  paragraph.scroll_x);
  }
}

}  // namespace vlm::tui
