// How many terminal cells a character takes when the terminal draws it.
#pragma once

#include <cstddef>
#include <string_view>

namespace vlm::tui {

// 2 for East Asian wide and fullwidth characters, 0 for characters that
// combine with the one before them (nonspacing and enclosing marks, format
// characters, Hangul medial and final jamo), 1 for everything else.
// Control characters are not asked about: the grid never writes them.
int cell_width(char32_t c);

// True for C0 controls, DEL and C1 controls: never written to the terminal.
inline bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The cells a text takes when the grid writes it, control characters and
// invalid bytes shown as U+FFFD.
size_t text_cells(std::string_view text);

}  // namespace vlm::tui
