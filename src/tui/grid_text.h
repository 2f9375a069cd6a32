// The text of a grid as a picture, for tests that compare drawing with a
// literal: one line per row, every cell's symbol (a wide character once, its
// continuation cell adds nothing), rows joined by "\n" with no final one.
#pragma once

#include <string>

#include "tui/grid.h"

namespace vlm::tui {

std::string grid_text(const Grid& grid);
std::string row_text(const Grid& grid, uint16_t y);

}  // namespace vlm::tui
