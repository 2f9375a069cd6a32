// A text block: lines of styled spans, one line per row, no wrapping.
#pragma once

#include <cstdint>
#include <span>

#include "tui/grid.h"

namespace vlm::tui {

struct Paragraph {
  std::span<const Line> lines;  // borrowed for the call
  Style style;                  // patched over the whole area first
  uint16_t scroll_y = 0;        // lines skipped at the top
  uint16_t scroll_x = 0;        // cells skipped at the start of every line
};

// Line `scroll_y` + i goes on row i; every line is cut at the area's right
// edge. A span's cells take the area's style patched by the span's style.
void render_paragraph(Grid& grid, ScreenRect area, const Paragraph& paragraph);

}  // namespace vlm::tui
