// Screen rectangles in terminal cells.
#pragma once

#include <algorithm>
#include <cstdint>

namespace vlm::tui {

struct ScreenRect {
  uint16_t x = 0;
  uint16_t y = 0;
  uint16_t width = 0;
  uint16_t height = 0;

  // Far edges, saturating at 65535.
  uint16_t right() const { return static_cast<uint16_t>(std::min<uint32_t>(x + width, 65535)); }
  uint16_t bottom() const { return static_cast<uint16_t>(std::min<uint32_t>(y + height, 65535)); }
  bool contains(uint16_t column, uint16_t row) const {
    return column >= x && column < right() && row >= y && row < bottom();
  }
  bool empty() const { return width == 0 || height == 0; }

  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The rectangle less one cell on every side; the zero rectangle when `r` is
// narrower or lower than 2 cells.
inline ScreenRect inner(ScreenRect r) {
  if (r.width < 2 || r.height < 2) return {};
  return {static_cast<uint16_t>(r.x + 1), static_cast<uint16_t>(r.y + 1),
          static_cast<uint16_t>(r.width - 2), static_cast<uint16_t>(r.height - 2)};
}

// The size of the terminal in cells.
struct TerminalSize {
  uint16_t width = 0;
  uint16_t height = 0;

  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// A rectangle cut into its first `rows` rows (all of it when it is lower)
// and the rows below them.
struct RowSplit {
  ScreenRect top;
  ScreenRect rest;
};

inline RowSplit split_rows(ScreenRect r, uint16_t rows) {
  const uint16_t h = std::min(rows, r.height);
  const auto rest_y = static_cast<uint16_t>(std::min<uint32_t>(r.y + h, 65535));
  return {{r.x, r.y, r.width, h}, {r.x, rest_y, r.width, static_cast<uint16_t>(r.height - h)}};
}

}  // namespace vlm::tui
