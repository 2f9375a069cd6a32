// The two pane proportions of the normal screen and the text of the layout
// file that keeps them between runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vlm::view {

struct LayoutConfig {
  uint16_t left_pct = 40;     // share of the frame width for the left column
  uint16_t matches_pct = 60;  // share of the rows below the query box for the matches list

  friend bool operator==(const LayoutConfig&, const LayoutConfig&) = default;
};

// Maps a percentage to 10..90.
uint16_t clamp_pct(uint16_t pct);

// Reads a layout file's text (valid UTF-8). Only top-level integers 0..65535
// under "left_pct" and "matches_pct" count; a text that is not TOML, or any
// other value for either key, gives 40 and 60 for both; so does a text whose
// tables and arrays nest more than 64 levels deep (each part of a dotted key
// or table header counting as one), which is never handed to the reader.
// Absent keys take their defaults; the result is clamped. Never fails, never
// reports, never throws.
LayoutConfig load_layout(std::string_view text);

// The file's three lines, values clamped.
std::string layout_file_text(const LayoutConfig& config);

}  // namespace vlm::view
