// A box with borders on all four sides in the plain single-line set and a
// title on its top border.
#pragma once

#include <string_view>

#include "tui/grid.h"

namespace vlm::tui {

struct Box {
  std::string_view title;  // borrowed for the call
  Style title_style;
  Style border_style;
  Style fill_style;
};

// Patches `fill_style` over the whole area, draws the borders with the
// border style, then the title left-aligned from the cell after the top-left
// corner, cut before the top-right corner; the title cells take the border
// cell's style patched by the title style. A box one cell wide or high draws
// the border cells that fit. The inside is `inner(area)`.
void render_box(Grid& grid, ScreenRect area, const Box& box);

}  // namespace vlm::tui
