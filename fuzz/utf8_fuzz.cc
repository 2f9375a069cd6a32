// UTF-8 validation against a plain reference written from the encoding's
// table of well-formed byte sequences, down to the error's text; decoding
// and encoding of valid text must round-trip.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/utf8.h"
#include "fuzz/check.h"

namespace {

// Continuation bytes span 0x80 to 0xBF; the narrower limits on a second byte are kept apart, in
// reference's lo and hi.
bool cont(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

// The error text for the first ill-formed sequence, or empty when valid.
std::string reference(std::string_view s, std::u32string& scalars) {
  const auto at = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  // The length counts the bytes that were still acceptable, not the width the lead byte promised.
  // E2 82 41 fails at k = 2, so the text says 2 bytes from index 0.
  const auto invalid = [](size_t len, size_t i) {
    return "invalid utf-8 sequence of " + std::to_string(len) + " bytes from index " +
           std::to_string(i);
  };
  const auto incomplete = [](size_t i) {
    return "incomplete utf-8 byte sequence from index " + std::to_string(i);
  };
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char b = at(i);
    if (b < 0x80) {
      scalars += b;
      ++i;
      continue;
    }
    size_t width = 0;
    // These bounds apply to the second byte only; later bytes go through cont.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF)
      width = 2;
    else if (b >= 0xE0 && b <= 0xEF)
      width = 3;
    else if (b >= 0xF0 && b <= 0xF4)
      width = 4;
    else
      return invalid(1, i);
    // The four narrowed ranges shut out overlong forms (E0, F0), surrogates (ED) and values above
    // 0x10FFFF (F4).
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
    // The end of input is tested before each byte is read, so E2 82 at the end is incomplete,
    // while E2 41 is invalid with length 1.
    if (i + 1 >= s.size()) return incomplete(i);
    if (at(i + 1) < lo || at(i + 1) > hi) return invalid(1, i);
    for (size_t k = 2; k < width; ++k) {
      if (i + k >= s.size()) return incomplete(i);
      if (!cont(at(i + k))) return invalid(k, i);
    }
    // The shift keeps the payload bits of the lead byte. For E2 82 AC the mask is 0x0F, and c
    // grows from 0x2 to 0x82 to 0x20AC.
    char32_t c = b & (0xFF >> (width + 1));
    for (size_t k = 1; k < width; ++k) c = c << 6 | (at(i + k) & 0x3F);
    scalars += c;
    i += width;
  }
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view s(reinterpret_cast<const char*>(data), size);
  std::u32string scalars;
  const std::string expected = reference(s, scalars);

  const vlm::base::Status status = vlm::base::validate_utf8(s);
  FUZZ_CHECK(status.ok() == expected.empty());
  if (!status.ok()) FUZZ_CHECK(status.error().message() == expected);
  FUZZ_CHECK(vlm::base::is_valid_utf8(s) == expected.empty());
  auto view = vlm::base::utf8_view(vlm::base::as_bytes(s));
  FUZZ_CHECK(view.ok() == expected.empty());

  // After an error, scalars holds only the characters before the bad sequence, so the round trip
  // is limited to valid input.
  if (expected.empty()) {
    std::string encoded;
    size_t pos = 0;
    for (const char32_t c : scalars) {
      FUZZ_CHECK(pos < s.size());
      FUZZ_CHECK(vlm::base::decode_utf8(s, pos) == c);
      vlm::base::append_utf8(encoded, c);
    }
    FUZZ_CHECK(pos == s.size());
    FUZZ_CHECK(encoded == s);
  } else {
    // On any bytes decoding moves forward and stays inside them.
    size_t pos = 0;
    while (pos < s.size()) {
      const size_t before = pos;
      (void)vlm::base::decode_utf8(s, pos);
      // A decode that left pos unchanged would keep this loop running for good.
      FUZZ_CHECK(pos > before && pos <= s.size());
    }
  }
  return 0;
}
