// Text services over valid UTF-8: whitespace, scalar counts, lower case.
//
// Every width, column and length the program computes itself counts Unicode
// scalar values, not bytes and not terminal cells.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vlm::base {

// The Unicode White_Space property.
bool is_white_space(char32_t c);

// Number of Unicode scalar values of a valid UTF-8 text.
size_t count_scalars(std::string_view text);

// Byte length of the first `n` scalar values of `text` (all of it when it
// holds fewer).
size_t scalar_prefix_bytes(std::string_view text, size_t n);

// The default full lower-case mapping of Unicode, without language
// tailoring: one character may become several (U+0130 gives "i" and U+0307),
// and capital sigma becomes final sigma by the Final_Sigma condition within
// `text`.
std::string to_lower_full(std::string_view text);

}  // namespace vlm::base
