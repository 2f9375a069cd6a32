/*
 * Measures text in terminal cells from ICU character data; text_cells adds up cell_width over the
 * decoded characters.
 */
#include "tui/cell_width.h"

#include <unicode/uchar.h>

#include "base/utf8.h"

namespace vlm::tui {

int cell_width(char32_t c) {
  if (c < 0x300) return 1;  // Latin text: no combining marks, nothing wide
  const auto cp = static_cast<UChar32>(c);
  if (c >= 0x1160 && c <= 0x11FF) return 0;  // conjoining jamo join the syllable
  switch (u_charType(cp)) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_FORMAT_CHAR:
      return 0;
    default:
      break;
  }
  // Asked after the category, so a wide combining mark such as U+3099 counts 0, not 2.
  switch (u_getIntPropertyValue(cp, UCHAR_EAST_ASIAN_WIDTH)) {
    case U_EA_WIDE:
    case U_EA_FULLWIDTH:
      return 2;
    default:
      return 1;
  }
}

size_t text_cells(std::string_view text) {
  size_t cells = 0;
  for (size_t pos = 0; pos < text.size();) {
    // decode_utf8 moves pos on, so the loop header has no step.
    const char32_t c = base::decode_utf8(text, pos);
    cells += is_control(c) ? 1 : static_cast<size_t>(cell_width(c));
  }
  return cells;
}

}  // namespace vlm::tui
