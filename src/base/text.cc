/*
 * Measures UTF-8 text by looking only at byte classes, and lower-cases it through ICU. A byte
 * whose top two bits are not 10 starts a scalar, so counting and prefix cutting decode nothing and
 * rely on valid input. Lower-casing copies text that is already lower-case ASCII, and sends the
 * rest through one case map shared by every call.
 */
#include "base/text.h"

#include <unicode/ucasemap.h>
#include <unicode/utypes.h>

#include <memory>

namespace vlm::base {

bool is_white_space(char32_t c) {
  if (c >= 0x09 && c <= 0x0D) return true;
  switch (c) {
    case 0x20: case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029:
    case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

size_t count_scalars(std::string_view text) {
  size_t n = 0;
  for (char ch : text) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return n;
}

size_t scalar_prefix_bytes(std::string_view text, size_t n) {
  size_t i = 0;
  while (i < text.size()) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // Stops at the lead byte after the n-th scalar, so that scalar's continuation bytes are
      // kept: for "aéb" and n = 2 the result is 3.
      if (n == 0) return i;
      --n;
    }
    ++i;
  }
  return i;
}

namespace {

struct CaseMapCloser {
  void operator()(UCaseMap* map) const { ucasemap_close(map); }
};

// The root locale's case map: no language tailoring. Made once; ICU's case
// map is immutable after opening.
UCaseMap* root_case_map() {
  static std::unique_ptr<UCaseMap, CaseMapCloser> map = [] {
    UErrorCode status = U_ZERO_ERROR;
    return std::unique_ptr<UCaseMap, CaseMapCloser>(ucasemap_open("", 0, &status));
  }();
  return map.get();
}

}  // namespace

std::string to_lower_full(std::string_view text) {
  bool ascii_lower = true;
  for (char ch : text) {
    if (static_cast<unsigned char>(ch) >= 0x80 || (ch >= 'A' && ch <= 'Z')) {
      ascii_lower = false;
      break;
    }
  }
  if (ascii_lower) return std::string(text);

  std::string out(text.size() + 16, '\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = ucasemap_utf8ToLower(root_case_map(), out.data(), static_cast<int32_t>(out.size()),
                                     text.data(), static_cast<int32_t>(text.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      // Here `n` is the full length ICU needs, so the second attempt fits.
      out.assign(static_cast<size_t>(n), '\0');
      continue;
    }
    // On any other ICU failure the text comes back unchanged.
    if (U_FAILURE(status)) return std::string(text);
    out.resize(static_cast<size_t>(n));
    return out;
  }
  return std::string(text);
}

}  // namespace vlm::base
