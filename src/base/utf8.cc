/*
 * Checks UTF-8 strictly and converts between bytes and code points. One scan, `find_invalid`,
 * finds the first bad place; the validating functions turn its result into an error text, a yes or
 * no, or a borrowed view. `decode_utf8` shares the lead-byte and second-byte rules but steps over
 * bad input instead of stopping.
 */
#include "base/utf8.h"

#include <cstdint>
#include <optional>

namespace vlm::base {

namespace {

struct Invalid {
  size_t index;
  std::optional<size_t> length;  // none: the input ends inside a sequence
};

// Bounds of the second byte for each lead byte; later bytes are 80..BF.
bool second_ok(uint8_t lead, uint8_t b) {
  switch (lead) {
    // The narrowed ranges bar second bytes that would make an overlong form (E0 below A0, F0 below
    // 90), a surrogate (ED from A0) or a value above U+10FFFF (F4 from 90).
    case 0xE0: return b >= 0xA0 && b <= 0xBF;
    case 0xED: return b >= 0x80 && b <= 0x9F;
    case 0xF0: return b >= 0x90 && b <= 0xBF;
    case 0xF4: return b >= 0x80 && b <= 0x8F;
    default: return b >= 0x80 && b <= 0xBF;
  }
}

size_t sequence_width(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  // Zero marks a byte that cannot lead: a continuation byte, C0 or C1 (always overlong), or F5 and
  // above.
  return 0;
}

std::optional<Invalid> find_invalid(std::string_view s) {
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    uint8_t lead = p[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t width = sequence_width(lead);
    if (width == 0) return Invalid{i, 1};
    for (size_t k = 1; k < width; ++k) {
      // Reached only when the bytes so far were good, so E2 82 at the end is incomplete, while E2
      // 41 is invalid.
      if (i + k >= n) return Invalid{i, std::nullopt};
      uint8_t b = p[i + k];
      bool good = k == 1 ? second_ok(lead, b) : (b >= 0x80 && b <= 0xBF);
      // `k` equals the number of good bytes before the bad one: E2 82 41 reports 2.
      if (!good) return Invalid{i, k};
    }
    i += width;
  }
  return std::nullopt;
}

}  // namespace

Status validate_utf8(std::string_view bytes) {
  auto bad = find_invalid(bytes);
  if (!bad) return {};
  if (bad->length) {
    return Error::msg("invalid utf-8 sequence of " + std::to_string(*bad->length) +
                      " bytes from index " + std::to_string(bad->index));
  }
  return Error::msg("incomplete utf-8 byte sequence from index " + std::to_string(bad->index));
}

bool is_valid_utf8(std::string_view bytes) { return !find_invalid(bytes).has_value(); }

Result<std::string_view> utf8_view(std::span<const std::byte> bytes) {
  std::string_view text = as_chars(bytes);
  Status status = validate_utf8(text);
  if (!status) return std::move(status).error();
  return text;
}

char32_t decode_utf8(std::string_view text, size_t& pos) {
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  const size_t n = text.size();
  uint8_t lead = p[pos];
  size_t width = sequence_width(lead);
  if (width == 1) {
    ++pos;
    return lead;
  }
  // The order matters: the length test must pass before the second byte is read.
  if (width == 0 || pos + width > n || !second_ok(lead, p[pos + 1])) {
    ++pos;
    return U'\uFFFD';
  }
  // Keeps the lead's payload bits. For E2 82 AC the mask is 0x0F, and `c` goes 0x2, 0x82, 0x20AC.
  char32_t c = lead & (0xFF >> (width + 1));
  for (size_t k = 1; k < width; ++k) {
    uint8_t b = p[pos + k];
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return U'\uFFFD';
    }
    c = (c << 6) | (b & 0x3F);
  }
  pos += width;
  return c;
}

// Writes the lead marker with the top bits, then six bits per byte: U+20AC gives E2 82 AC.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace vlm::base
