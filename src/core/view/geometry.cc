/*
 * Turns the layout percentages into pane rectangles, and pointer positions back into percentages.
 * split_columns cuts the frame into two columns and split_left cuts the left one into rows;
 * divider_hit and drag_divider run the same splits, so a border is sought where the splits put it.
 * begin_drag stores the border it finds in the hit map, and continue_drag needs it there before it
 * rewrites state.layout. Both measure against hit_map.frame_area, the frame last drawn.
 */
#include "core/view/geometry.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace vlm::view {
namespace {

using tui::ScreenRect;

uint16_t u16(uint32_t v) { return static_cast<uint16_t>(v); }

// A pointer offset counts the cell under the pointer too.
uint32_t offset_through(uint32_t from, uint32_t to) {
  const uint32_t d = to < from ? 0 : to - from;
  // The cap keeps d * 100 within 32 bits in drag_divider. A pointer before `from` gives 1, the
  // same as one on it.
  return std::min<uint32_t>(d + 1, 65535);
}

// clamp_pct for a 32-bit quotient, which may exceed 16 bits.
uint16_t clamp_quotient(uint32_t p) { return clamp_pct(u16(std::min<uint32_t>(p, 90))); }

}  // namespace

Columns split_columns(const LayoutConfig& layout, ScreenRect area) {
  const uint32_t w = area.width;
  uint32_t left = 0;
  if (w < 40) {
    left = w / 2;
  } else {
    left = w * clamp_pct(layout.left_pct) / 100;
    // At width 40 both bounds are 16; a narrower area would put the upper bound below the lower,
    // which std::clamp does not allow, hence the halving above. Width 50 at 40 percent gives 20,
    // within 16..26.
    left = std::clamp<uint32_t>(left, 16, w - 24);
  }
  return {{area.x, area.y, u16(left), area.height},
          {u16(area.x + left), area.y, u16(w - left), area.height}};
}

LeftPanes split_left(const LayoutConfig& layout, ScreenRect left, bool has_inflections) {
  const uint32_t q = std::min<uint32_t>(left.height, 3);
  const uint32_t d = left.height - q;
  const uint16_t below = u16(left.y + q);
  LeftPanes panes{{left.x, left.y, left.width, u16(q)}, {}, std::nullopt};
  if (!has_inflections) {
    panes.matches_area = {left.x, below, left.width, u16(d)};
    return panes;
  }
  uint32_t m = 0;
  if (d < 6) {
    m = d / 2;
  } else {
    m = d * clamp_pct(layout.matches_pct) / 100;
    // With d = 20 at 60 percent the matches list gets 12 rows and the inflections list 8. Six rows
    // are the fewest for which the bounds do not cross.
    m = std::clamp<uint32_t>(m, 3, d - 3);
  }
  panes.matches_area = {left.x, below, left.width, u16(m)};
  panes.inflections_area = ScreenRect{left.x, u16(below + m), left.width, u16(d - m)};
  return panes;
}

std::optional<Divider> divider_hit(const LayoutConfig& layout, ScreenRect frame,
                                   bool has_inflections, uint16_t column, uint16_t row) {
  if (!frame.contains(column, row)) return std::nullopt;
  const ScreenRect left = split_columns(layout, frame).left;
  const uint32_t r = uint32_t{left.x} + left.width;  // the entry pane's first column
  // A one-column frame at x 0 has r == 0; the first test keeps its column 0 from counting as a
  // border.
  if (r != 0 && (column == r || column == r - 1)) return Divider::Vertical;
  if (!has_inflections || column >= r) return std::nullopt;
  const ScreenRect matches = split_left(layout, left, true).matches_area;
  const uint32_t b = uint32_t{matches.y} + matches.height;  // the inflections list's first row
  if (b != 0 && (row == b || row == b - 1)) return Divider::Horizontal;
  return std::nullopt;
}

void drag_divider(LayoutConfig& layout, ScreenRect frame, bool has_inflections, Divider divider,
                  uint16_t column, uint16_t row) {
  if (divider == Divider::Vertical) {
    if (frame.width == 0) return;
    const uint32_t d = offset_through(frame.x, column);
    // Column 39 of a 100-column frame starting at 0 gives d = 40 and so 40 percent, which
    // split_columns turns back into last column 39.
    layout.left_pct = clamp_quotient(d * 100 / frame.width);
    layout.matches_pct = clamp_pct(layout.matches_pct);
    return;
  }
  if (!has_inflections) return;
  const ScreenRect left = split_columns(layout, frame).left;
  const uint32_t h = left.height;
  const uint32_t top = left.y + std::min<uint32_t>(h, 3);  // the first row below the query box
  // At least 4 rows keep the divisor h - 3 above zero. A pointer above the lists changes nothing.
  if (h < 4 || row < top) return;
  const uint32_t d = offset_through(top, row);
  layout.matches_pct = clamp_quotient(d * 100 / (h - 3));
  layout.left_pct = clamp_pct(layout.left_pct);
}

bool begin_drag(HitMap& hit_map, const SearchState& state, uint16_t column, uint16_t row) {
  // The legal screen covers the panes, but frame_area still holds the whole
  // frame: without this test a press there would move a hidden border.
  if (state.fullscreen || state.legal_screen) {
    hit_map.drag = std::nullopt;
    return false;
  }
  hit_map.drag = divider_hit(state.layout, hit_map.frame_area, has_inflections(state), column, row);
  return hit_map.drag.has_value();
}

bool continue_drag(HitMap& hit_map, SearchState& state, uint16_t column, uint16_t row) {
  if (state.fullscreen || state.legal_screen) {
    hit_map.drag = std::nullopt;
    return false;
  }
  if (!hit_map.drag) return false;
  drag_divider(state.layout, hit_map.frame_area, has_inflections(state), *hit_map.drag, column,
               row);
  return true;
}

}  // namespace vlm::view
