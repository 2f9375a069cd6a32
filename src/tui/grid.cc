#include "tui/grid.h"

#include <algorithm>

#include "base/utf8.h"
#include "tui/cell_width.h"

namespace vlm::tui {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// A cell stops taking zero-width characters beyond this, so that no text can
// make one cell's output grow without bound.
constexpr size_t kMaxSymbolBytes = 32;

}  // namespace

void Cell::patch(const Style& style) {
  if (style.fg) fg = *style.fg;
  attrs = static_cast<uint8_t>((attrs & ~style.sub) | style.add);
}

// Where the next character of a run of text goes.
struct Grid::Pen {
  uint16_t x;
  uint16_t y;
  uint16_t right;     // exclusive, never past the grid's width
  uint32_t skip;      // cells still to skip
  bool joinable;      // the cell before `x` was written by this run
  bool full = false;  // a character did not fit: the run ends
};

Grid::Grid(uint16_t width, uint16_t height) { resize(width, height); }

void Grid::resize(uint16_t width, uint16_t height) {
  const uint16_t w = std::min(width, kMaxGridWidth);
  const uint16_t h = std::min(height, kMaxGridHeight);
  std::vector<Cell> cells(size_t{w} * h);
  cells_.swap(cells);
  width_ = w;
  height_ = h;
}

void Grid::clear() { std::fill(cells_.begin(), cells_.end(), Cell{}); }

void Grid::patch_style(ScreenRect area, const Style& style) {
  const uint16_t right = std::min(area.right(), width_);
  const uint16_t bottom = std::min(area.bottom(), height_);
  for (uint16_t y = area.y; y < bottom; ++y) {
    for (uint16_t x = area.x; x < right; ++x) cell(x, y).patch(style);
  }
}

void Grid::put_char(Pen& pen, char32_t c, const Style& style) {
  if (is_control(c)) c = kReplacement;
  const int w = cell_width(c);
  if (w == 0) {
    if (pen.skip > 0 || !pen.joinable) return;
    // Join the last written cell: the lead cell of a wide character.
    uint16_t x = static_cast<uint16_t>(pen.x - 1);
    if (cell(x, pen.y).continuation()) --x;
    Cell& target = cell(x, pen.y);
    if (target.symbol.size() < kMaxSymbolBytes) base::append_utf8(target.symbol, c);
    return;
  }
  if (pen.skip > 0) {
    // A wide character cut by the skip is left out along with its cells.
    const uint32_t skipped = std::min<uint32_t>(pen.skip, static_cast<uint32_t>(w));
    pen.skip -= skipped;
    const uint32_t rest = static_cast<uint32_t>(w) - skipped;
    if (pen.x + rest > pen.right) {
      pen.full = true;
      return;
    }
    pen.x = static_cast<uint16_t>(pen.x + rest);
    pen.joinable = false;
    return;
  }
  if (pen.x + w > pen.right) {
    pen.full = true;
    return;
  }
  const uint16_t y = pen.y;
  // Overwriting half of a wide character blanks its other half.
  if (cell(pen.x, y).continuation() && pen.x > 0) cell(pen.x - 1, y).symbol = " ";
  const uint16_t end = static_cast<uint16_t>(pen.x + w);
  if (end < width_ && cell(end, y).continuation()) cell(end, y).symbol = " ";

  Cell& lead = cell(pen.x, y);
  lead.symbol.clear();
  base::append_utf8(lead.symbol, c);
  lead.patch(style);
  if (w == 2) {
    Cell& second = cell(pen.x + 1, y);
    second.symbol.clear();
    second.fg = lead.fg;
    second.attrs = lead.attrs;
  }
  pen.x = end;
  pen.joinable = true;
}

uint16_t Grid::put_text(uint16_t x, uint16_t y, std::string_view text, const Style& style,
                        uint16_t right) {
  return put_text(x, y, {text}, style, right);
}

uint16_t Grid::put_text(uint16_t x, uint16_t y, std::initializer_list<std::string_view> parts,
                        const Style& style, uint16_t right) {
  Pen pen{x, y, std::min(right, width_), 0, false};
  if (y >= height_ || x >= pen.right) return x;
  for (std::string_view text : parts) {
    for (size_t pos = 0; pos < text.size() && !pen.full;) {
      put_char(pen, base::decode_utf8(text, pos), style);
    }
    if (pen.full) break;
  }
  return pen.x;
}

uint16_t Grid::put_line(uint16_t x, uint16_t y, const Line& line, const Style& base, uint16_t right,
                        uint16_t skip) {
  Pen pen{x, y, std::min(right, width_), skip, false};
  if (y >= height_ || x >= pen.right) return x;
  for (const Span& span : line.spans) {
    const Style style = base.patched(span.style);
    for (size_t pos = 0; pos < span.text.size() && !pen.full;) {
      put_char(pen, base::decode_utf8(span.text, pos), style);
    }
    if (pen.full) break;
  }
  return pen.x;
}

}  // namespace vlm::tui
