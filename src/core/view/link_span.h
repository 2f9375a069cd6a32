// The clickable columns of one underlined run on one wrapped entry-pane line.
#pragma once

#include <cstdint>
#include <string>

namespace vlm::view {

// Columns count characters of the line, from 0 at the left edge of the
// entry pane's inner area. A click at column c hits when x_start <= c < x_end.
struct LinkSpan {
  uint16_t x_start = 0;
  uint16_t x_end = 0;
  std::string target;  // the query a click sets

  friend bool operator==(const LinkSpan&, const LinkSpan&) = default;
};

}  // namespace vlm::view
