// An off-screen grid of terminal cells, the canvas of one frame.
//
// Every write clips itself to the grid and to the right edge it is given, so
// drawing code never checks bounds. Text is placed by terminal cells: a wide
// character takes two cells (the second is a continuation cell with an empty
// symbol), a zero-width character joins the cell before it, and control
// characters (C0, DEL, C1, so any escape sequence in the data) are shown as
// U+FFFD and never reach the terminal as they are. Invalid UTF-8 shows as
// U+FFFD too.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tui/rect.h"
#include "tui/style.h"

namespace vlm::tui {

// The most columns and rows a grid holds. No real terminal is larger; a
// window that claims more (the size is the terminal's to report, up to
// 65535 x 65535) gets its frame in the top-left corner, and the grids stay
// bounded in memory.
inline constexpr uint16_t kMaxGridWidth = 4096;
inline constexpr uint16_t kMaxGridHeight = 2048;

struct Cell {
  // UTF-8 text of one cell: one character of width 1 or 2 and the
  // zero-width characters joined to it; empty for the cell that a wide
  // character to its left covers.
  std::string symbol = " ";
  Color fg = Color::Default;
  uint8_t attrs = kNone;

  bool continuation() const { return symbol.empty(); }
  // Lays `style` over this cell's colour and attributes.
  void patch(const Style& style);

  friend bool operator==(const Cell&, const Cell&) = default;
};

class Grid {
 public:
  Grid() = default;
  // Cut to kMaxGridWidth x kMaxGridHeight, like resize.
  Grid(uint16_t width, uint16_t height);

  uint16_t width() const { return width_; }
  uint16_t height() const { return height_; }
  ScreenRect area() const { return {0, 0, width_, height_}; }

  // A new size, at most kMaxGridWidth x kMaxGridHeight; every cell blank.
  // The cells are allocated anew, so that a grid that shrinks gives its
  // memory back. When they cannot be, std::bad_alloc leaves the grid as it
  // was (the surface turns it into an error).
  void resize(uint16_t width, uint16_t height);
  // Every cell blank: a space in the default colour without attributes.
  void clear();

  // The cell at a position inside the grid.
  const Cell& at(uint16_t x, uint16_t y) const { return cells_[size_t{y} * width_ + x]; }

  // Patches `style` over the cells of `area` that lie on the grid.
  void patch_style(ScreenRect area, const Style& style);

  // Writes `text` on row `y` from column `x` rightwards, stopping before
  // column `right` (exclusive) and the grid's edge; a wide character that
  // does not fit whole is left out. Each written cell takes its old style
  // patched by `style`. Returns the column after the last cell written (or
  // `x` when nothing was).
  uint16_t put_text(uint16_t x, uint16_t y, std::string_view text, const Style& style,
                    uint16_t right);
  // The same for `parts` written one after another as one text (a zero-width
  // character at the start of a part joins the cell before it), so that
  // borrowed texts need not be joined into a copy first.
  uint16_t put_text(uint16_t x, uint16_t y, std::initializer_list<std::string_view> parts,
                    const Style& style, uint16_t right);

  // Writes the spans of `line` one after another like `put_text`, each with
  // `base` patched by the span's style, after skipping the first `skip`
  // cells of the line (a wide character cut by the skip is left out).
  uint16_t put_line(uint16_t x, uint16_t y, const Line& line, const Style& base, uint16_t right,
                    uint16_t skip = 0);

 private:
  struct Pen;
  void put_char(Pen& pen, char32_t c, const Style& style);
  Cell& cell(uint16_t x, uint16_t y) { return cells_[size_t{y} * width_ + x]; }

  uint16_t width_ = 0;
  uint16_t height_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace vlm::tui
