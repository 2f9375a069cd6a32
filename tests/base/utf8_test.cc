/*
 * Checks UTF-8 validation, encoding and decoding on literal byte strings. One table pins both the
 * yes/no answer and the exact error text. The other tests use a byte position that the caller owns
 * and the decoder moves forward.
 */
#include "base/utf8.h"

#include <gtest/gtest.h>

namespace vlm::base {
namespace {

struct Case {
  std::string bytes;
  std::string error;  // empty: valid
};

TEST(Utf8Test, ValidationMessages) {
  // The byte count is the length of the start that could still have become a valid character, and
  // at least 1: E2 82 ( gives 2, but ED A0 80 gives 1, since A0 cannot follow ED. Input that ends
  // inside a good start is called incomplete instead.
  const Case cases[] = {
      {"", ""},
      {"koira", ""},
      {"\xC3\xA4iti", ""},
      {"\xF4\x8F\xBF\xBF", ""},
      {"\xED\x9F\xBF", ""},
      {"\x80", "invalid utf-8 sequence of 1 bytes from index 0"},
      {"ab\xC0\x80", "invalid utf-8 sequence of 1 bytes from index 2"},
      {"\xC3(", "invalid utf-8 sequence of 1 bytes from index 0"},
      {"\xE0\x80\x80", "invalid utf-8 sequence of 1 bytes from index 0"},
      {"\xED\xA0\x80", "invalid utf-8 sequence of 1 bytes from index 0"},
      {"\xE2\x82(", "invalid utf-8 sequence of 2 bytes from index 0"},
      {"\xF0\x9F\x98(", "invalid utf-8 sequence of 3 bytes from index 0"},
      {"\xF4\x90\x80\x80", "invalid utf-8 sequence of 1 bytes from index 0"},
      {"\xF5\x80", "invalid utf-8 sequence of 1 bytes from index 0"},
      {"x\xC3", "incomplete utf-8 byte sequence from index 1"},
      {"\xF0\x9F\x98", "incomplete utf-8 byte sequence from index 0"},
  };
  for (const Case& c : cases) {
    Status s = validate_utf8(c.bytes);
    if (c.error.empty()) {
      EXPECT_TRUE(s.ok()) << c.bytes;
      EXPECT_TRUE(is_valid_utf8(c.bytes));
    } else {
      ASSERT_FALSE(s.ok()) << c.error;
      EXPECT_EQ(s.error().message(), c.error);
      EXPECT_FALSE(is_valid_utf8(c.bytes));
    }
  }
}

TEST(Utf8Test, DecodeAndEncodeRoundTrip) {
  for (char32_t c : {U'a', U'\u00E4', U'\u20AC', U'\U0001F600', U'\u0130'}) {
    std::string s;
    append_utf8(s, c);
    size_t pos = 0;
    EXPECT_EQ(decode_utf8(s, pos), c);
    EXPECT_EQ(pos, s.size());
  }
}

TEST(Utf8Test, DecodeNeverReadsPastTheEnd) {
  std::string s = "\xF0\x9F";
  size_t pos = 0;
  // A cut-off character yields U+FFFD and moves the position by one byte, not two, so a decoding
  // loop still makes progress.
  EXPECT_EQ(decode_utf8(s, pos), U'\uFFFD');
  EXPECT_EQ(pos, 1u);
}

}  // namespace
}  // namespace vlm::base
