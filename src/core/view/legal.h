// The legal screen: four documents compiled into the program, shown one at a
// time in a box over the whole terminal, word-wrapped to the box.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/view/state.h"
#include "tui/grid.h"
#include "tui/rect.h"

namespace vlm::view {

// One document; every view lives as long as the program.
struct LegalDocument {
  std::string_view title;
  std::string_view short_name;
  std::string_view text;  // UTF-8
};

const LegalDocument& legal_document(LegalDoc doc);

// Wraps a document into screen lines of at most `width` scalar values (width
// 0 counts as 1). Each source line keeps its leading whitespace as a hanging
// indent when that leaves at least two columns; words are joined by one
// space, and a word longer than a line is cut. A blank source line gives an
// empty line; a final "\n" gives none.
std::vector<std::string> wrap_doc(std::string_view text, uint16_t width);

// Draws `legal.doc` in a box over `area`, wrapped to the box anew on every
// call, from line `legal.scroll`; lowers the scroll in place when it passes
// the point where the last line sits on the bottom row.
void draw_legal(tui::Grid& frame, LegalScreen& legal, tui::ScreenRect area);

}  // namespace vlm::view
