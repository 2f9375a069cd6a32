/*
 * Checks white space, counting and lower-casing of Unicode text; the UTF-8 input is written as
 * byte escapes.
 */
#include "base/text.h"

#include <gtest/gtest.h>

namespace vlm::base {
namespace {

TEST(TextTest, WhiteSpaceIsTheUnicodeProperty) {
  for (char32_t c : {U'\t', U'\n', U'\r', U' ', U'\u0085', U'\u00A0', U'\u1680', U'\u2000',
                     U'\u200A', U'\u2028', U'\u2029', U'\u202F', U'\u205F', U'\u3000'}) {
    EXPECT_TRUE(is_white_space(c)) << static_cast<uint32_t>(c);
  }
  // U+200B, U+180E and U+FEFF are invisible or space-like but lack the property.
  for (char32_t c : {U'a', U'\u200B', U'\u180E', U'\uFEFF', U'-'}) {
    EXPECT_FALSE(is_white_space(c)) << static_cast<uint32_t>(c);
  }
}

TEST(TextTest, CountsScalarsNotBytes) {
  EXPECT_EQ(count_scalars(""), 0u);
  // Six characters in eight bytes: the first and the last take two each.
  EXPECT_EQ(count_scalars("\xC3\xA4iti \xC2\xB7"), 6u);
  // Two bytes for the first character and one for the i.
  EXPECT_EQ(scalar_prefix_bytes("\xC3\xA4iti", 2), 3u);
  // A count past the end gives the whole length.
  EXPECT_EQ(scalar_prefix_bytes("ab", 5), 2u);
}

TEST(TextTest, FullLowerCase) {
  EXPECT_EQ(to_lower_full("Koira"), "koira");
  EXPECT_EQ(to_lower_full("\xC3\x84ITI"), "\xC3\xA4iti");
  EXPECT_EQ(to_lower_full("\xC4\xB0"), "i\xCC\x87");  // U+0130 grows by one character
  // Capital sigma: final after a cased letter with none after it, else medial.
  EXPECT_EQ(to_lower_full("\xCE\x9F\xCE\xA3"), "\xCE\xBF\xCF\x82");
  EXPECT_EQ(to_lower_full("\xCE\xA3\xCE\x9F"), "\xCF\x83\xCE\xBF");
  EXPECT_EQ(to_lower_full("\xCE\xA3"), "\xCF\x83");
}

}  // namespace
}  // namespace vlm::base
