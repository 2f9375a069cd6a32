#include "tui/cell_width.h"

#include <unicode/uchar.h>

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
  switch (u_getIntPropertyValue(cp, UCHAR_EAST_ASIAN_WIDTH)) {
    case U_EA_WIDE:
    case U_EA_FULLWIDTH:
      return 2;
    default:
      return 1;
  }
}

}  // namespace vlm::tui
