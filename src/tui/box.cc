/*
 * Paints a bordered box in layers, each over the last: fill style, edges, corners, then title. The
 * order matters, since later writes replace the symbols of earlier ones and patch their styles.
 */
#include "tui/box.h"

#include <cstdint>

namespace vlm::tui {

void render_box(Grid& grid, ScreenRect area, const Box& box) {
  if (area.empty()) return;
  grid.patch_style(area, box.fill_style);
  const Style& border = box.border_style;
  const uint16_t left = area.x;
  const uint16_t top = area.y;
  const uint16_t right = static_cast<uint16_t>(area.right() - 1);    // last column
  const uint16_t bottom = static_cast<uint16_t>(area.bottom() - 1);  // last row
  const uint16_t end = area.right();

  for (uint16_t x = left; x < end; ++x) {
    grid.put_text(x, top, "─", border, end);
    grid.put_text(x, bottom, "─", border, end);
  }
  for (uint32_t y = top; y <= bottom; ++y) {
    grid.put_text(left, static_cast<uint16_t>(y), "│", border, end);
    grid.put_text(right, static_cast<uint16_t>(y), "│", border, end);
  }
  // The edge loops also wrote these four cells. In a 1 by 1 box all corners share one cell, and
  // the last, ┘, stays.
  grid.put_text(left, top, "┌", border, end);
  grid.put_text(right, top, "┐", border, end);
  grid.put_text(left, bottom, "└", border, end);
  grid.put_text(right, bottom, "┘", border, end);

  if (area.width > 2) {
    // Border style first, so the title patches over what the border set.
    Style title = border.patched(box.title_style);
    // The limit is exclusive, so a box 5 wide has 3 title cells.
    grid.put_text(static_cast<uint16_t>(left + 1), top, box.title, title, right);
  }
}

}  // namespace vlm::tui
