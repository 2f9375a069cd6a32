/*
 * Rows are built by `row_text` and joined by `grid_text`, which puts the newline before each row
 * but the first.
 */
#include "tui/grid_text.h"

namespace vlm::tui {

std::string row_text(const Grid& grid, uint16_t y) {
  std::string out;
  for (uint16_t x = 0; x < grid.width(); ++x) out += grid.at(x, y).symbol;
  return out;
}

std::string grid_text(const Grid& grid) {
  std::string out;
  for (uint16_t y = 0; y < grid.height(); ++y) {
    if (y > 0) out += '\n';
    out += row_text(grid, y);
  }
  return out;
}

}  // namespace vlm::tui
