// What the last frame drew, kept for the mouse: the frame and pane
// rectangles, the entry pane's wrapped lines with their link columns (also
// the entry pane's drawing cache), and the pane border being dragged.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/view/link_span.h"
#include "tui/rect.h"
#include "tui/style.h"

namespace vlm::view {

enum class Divider : uint8_t {
  Vertical,    // between the left column and the entry pane: left_pct
  Horizontal,  // between the matches and the inflections list: matches_pct
};

struct CacheKey {
  uint64_t generation;
  uint16_t width;  // the entry pane's inner width

  friend bool operator==(const CacheKey&, const CacheKey&) = default;
};

struct HitMap {
  std::optional<CacheKey> cache_key;
  std::vector<tui::Line> cached_lines;
  // One list per cached line, or none at all for the single placeholder line.
  std::vector<std::vector<LinkSpan>> cached_links;
  tui::ScreenRect frame_area;
  tui::ScreenRect matches_area;  // zero when the list was not drawn
  tui::ScreenRect entry_area;    // zero when the pane was not drawn
  std::optional<tui::ScreenRect> inflections_area;
  // The window offsets the two lists were drawn with, so that a click maps
  // onto the item a row shows.
  uint64_t matches_offset = 0;
  uint64_t inflections_offset = 0;
  std::optional<Divider> drag;
};

}  // namespace vlm::view
