// Strict UTF-8 validation and decoding.
//
// Validation rejects overlong forms, surrogates (ED A0..BF) and code points
// above U+10FFFF. Its error text names the invalid sequence the way the exit
// report prints it: "invalid utf-8 sequence of N bytes from index I" for a
// maximal invalid subpart of N (1 to 3) bytes, or "incomplete utf-8 byte
// sequence from index I" when the input ends inside a sequence that was valid
// so far. I counts from the start of the validated bytes.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "base/result.h"

namespace vlm::base {

// The same bytes as text when they are valid UTF-8. The view borrows `bytes`.
Result<std::string_view> utf8_view(std::span<const std::byte> bytes);
Status validate_utf8(std::string_view bytes);
bool is_valid_utf8(std::string_view bytes);

// Decodes the scalar value at `pos` and advances `pos` past it. Meant for
// text already validated; on invalid or truncated bytes it gives U+FFFD and
// advances by one byte, never reading past the end. `pos` < size required.
char32_t decode_utf8(std::string_view text, size_t& pos);

// Appends the UTF-8 encoding of `c` (a Unicode scalar value).
void append_utf8(std::string& out, char32_t c);

// Views the bytes of a text as bytes, and bytes as characters.
inline std::span<const std::byte> as_bytes(std::string_view text) {
  return {reinterpret_cast<const std::byte*>(text.data()), text.size()};
}
inline std::string_view as_chars(std::span<const std::byte> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace vlm::base
