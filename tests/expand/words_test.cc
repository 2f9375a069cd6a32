#include "core/lexicon/words.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vlm::lexicon {
namespace {

struct SplitCase {
  std::string_view text;
  std::vector<Word> want;  // `text` fields are checked against the offsets
};

TEST(WordsTest, SplitWords) {
  const SplitCase cases[] = {
      {"", {}},
      {" \t\r\n\v\f ", {}},
      {"koira", {{0, 5, {}}}},
      {"  iso  koira ", {{2, 5, {}}, {7, 12, {}}}},
      // No-break, ideographic and narrow spaces separate; zero width space does not.
      {"a\u00A0b\u3000c\u202Fd", {{0, 1, {}}, {3, 4, {}}, {7, 8, {}}, {11, 12, {}}}},
      {"a\u200Bb c", {{0, 5, {}}, {6, 7, {}}}},
      // Byte offsets: the two-byte letter moves the second word to byte 4.
      {"\u00E4i ti", {{0, 3, {}}, {4, 6, {}}}},
      {"\u00C4\u00C4\u3000\u00F6", {{0, 4, {}}, {7, 9, {}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<Word> got = split_words(c.text);
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].start, c.want[i].start);
      EXPECT_EQ(got[i].end, c.want[i].end);
      EXPECT_EQ(got[i].text, c.text.substr(got[i].start, got[i].end - got[i].start));
      EXPECT_EQ(got[i].text.data(), c.text.data() + got[i].start);  // borrowed, not copied
    }
  }
}

struct PhraseCase {
  std::vector<std::string_view> words;
  std::string_view want;
};

TEST(WordsTest, NormalisePhrase) {
  const PhraseCase cases[] = {
      {{}, ""},
      {{"(Koira)."}, "koira"},
      {{".,;:!?\"'()[]"}, ""},
      {{"[\"'x'\"]"}, "x"},
      // Only the first word's start and the last word's end are trimmed.
      {{"esim.", "koira."}, "esim. koira"},
      {{"(iso", "(musta)", "koira)"}, "iso (musta) koira"},
      {{"(", "Koira"}, " koira"},
      {{"koira", "!"}, "koira "},
      {{"(", ")"}, " "},
      {{"ISO", "MUSTA", "KOIRA"}, "iso musta koira"},
      // Hyphens, slashes, dashes, braces and typographic quotes stay.
      {{"-koira/"}, "-koira/"},
      {{"\u201Ckoira\u201D", "{a}\u2013"}, "\u201Ckoira\u201D {a}\u2013"},
      // Full lower case: U+0130 grows; sigma is final at the end of each word.
      {{"\u0130sO"}, "i\u0307so"},
      {{"\u039F\u03A3", "\u03A3\u039F"}, "\u03BF\u03C2 \u03C3\u03BF"},
      {{"(\u039F\u03A3)"}, "\u03BF\u03C2"},
      {{"\u00C4ITI"}, "\u00E4iti"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(normalise_phrase(c.words), c.want) << c.want;
  }
}

TEST(WordsTest, NormaliseIntoReplacesTheBuffer) {
  std::string out = "left over";
  const std::string_view words[] = {"Iso", "Koira"};
  normalise_phrase_into(words, out);
  EXPECT_EQ(out, "iso koira");
  normalise_phrase_into({}, out);
  EXPECT_EQ(out, "");
}

TEST(WordsTest, PunctuationBytes) {
  EXPECT_EQ(leading_punctuation_bytes("(\"koira\")."), 2u);
  EXPECT_EQ(trailing_punctuation_bytes("(\"koira\")."), 3u);
  EXPECT_EQ(leading_punctuation_bytes("\u00E4."), 0u);
  EXPECT_EQ(trailing_punctuation_bytes("-"), 0u);
  EXPECT_EQ(leading_punctuation_bytes("()"), 2u);
  for (char32_t c : std::u32string_view(U".,;:!?\"'()[]")) {
    EXPECT_TRUE(is_edge_punctuation(c)) << static_cast<uint32_t>(c);
  }
  for (char32_t c : {U'-', U'/', U'{', U'\u2019', U'\u00B7', U'\0'}) {
    EXPECT_FALSE(is_edge_punctuation(c)) << static_cast<uint32_t>(c);
  }
}

}  // namespace
}  // namespace vlm::lexicon
