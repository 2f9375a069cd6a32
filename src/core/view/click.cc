/*
 * Resolves a click by trying the targets in a fixed order and stopping at the first that fits.
 * Areas, list offsets and links come from the hit map, list lengths and the entry scroll from the
 * state; neither is changed. A position is first turned into a cell inside the border, then into
 * an item or line number by adding the scroll.
 */
#include "core/view/click.h"

#include <cstdint>
#include <optional>

namespace vlm::view {

using tui::ScreenRect;

std::optional<InnerCell> inner_hit(ScreenRect box, uint16_t column, uint16_t row) {
  if (box.width < 2 || box.height < 2) return std::nullopt;
  const uint32_t x = box.x;
  const uint32_t y = box.y;
  // A box at x 10 with width 5 has its borders in columns 10 and 14, so columns 11 to 13 pass and
  // become 0 to 2.
  if (column < x + 1 || column >= x + box.width - 1) return std::nullopt;
  if (row < y + 1 || row >= y + box.height - 1) return std::nullopt;
  return InnerCell{static_cast<uint16_t>(column - x - 1), static_cast<uint16_t>(row - y - 1)};
}

std::optional<uint64_t> list_row_hit(ScreenRect box, uint16_t column, uint16_t row, uint64_t offset,
                                     uint64_t count) {
  const std::optional<InnerCell> cell = inner_hit(box, column, row);
  // Testing the offset first keeps count - offset from wrapping. With offset 8 and count 10, rows
  // 0 and 1 give items 8 and 9, and row 2 gives nothing.
  if (!cell || offset >= count || cell->row >= count - offset) return std::nullopt;
  return offset + cell->row;
}

std::optional<Action> click_action(const HitMap& hit_map, const SearchState& state, uint16_t column,
                                   uint16_t row) {
  if (auto k = list_row_hit(hit_map.matches_area, column, row, hit_map.matches_offset,
                            state.matches.size())) {
    return SelectMatch{*k};
  }
  if (hit_map.inflections_area) {
    if (auto k = list_row_hit(*hit_map.inflections_area, column, row, hit_map.inflections_offset,
                              state.inflections.size())) {
      return SelectInflection{*k};
    }
  }
  const ScreenRect entry = hit_map.entry_area;
  if (auto cell = inner_hit(entry, column, row)) {
    const uint64_t line = uint64_t{cell->row} + state.entry_scroll;
    // There may be no link list for this row: the text can end above it, and a placeholder has no
    // lists at all.
    if (line < hit_map.cached_links.size()) {
      for (const LinkSpan& span : hit_map.cached_links[line]) {
        if (span.x_start <= cell->column && cell->column < span.x_end) {
          return SetQuery{span.target};
        }
      }
    }
  }
  // The top border carries the pane's title.
  if (row == entry.y && entry.height != 0 && entry.contains(column, row)) {
    return ToggleFullscreen{};
  }
  // List rows were tried above, so these boxes now answer for their borders and the blank rows
  // below the last item.
  if (hit_map.matches_area.contains(column, row)) return FocusPane{Focus::Matches};
  if (hit_map.inflections_area && hit_map.inflections_area->contains(column, row)) {
    return FocusPane{Focus::Inflections};
  }
  return std::nullopt;
}

}  // namespace vlm::view
