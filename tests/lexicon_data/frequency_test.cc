/*
 * Checks that parse_word_array decodes a JSON array of strings, escapes included, and gives no
 * value for the malformed or non-string inputs tried, so that an empty list stays distinct from a
 * refusal.
 */
#include "frequency.h"

#include <gtest/gtest.h>

namespace vlm::tools::lexicon_build {
namespace {

TEST(FrequencyList, ReadsArraysOfStrings) {
  struct Case {
    std::string_view json;
    std::vector<std::string> words;
  };
  for (const Case& c : std::vector<Case>{
           {"[]", {}},
           {" [\"on\", \"ei\",\n\"ja\"] \n", {"on", "ei", "ja"}},
           {R"(["p\u00e4\u00e4", "a\"b\\c", "\ud83d\ude00"])", {"pää", "a\"b\\c", "😀"}},
       }) {
    auto words = parse_word_array(c.json);
    ASSERT_TRUE(words) << c.json;
    EXPECT_EQ(*words, c.words) << c.json;
  }
}

TEST(FrequencyList, RefusesOtherText) {
  // The last input holds a raw 0xFF byte, which never occurs in UTF-8.
  for (std::string_view json : {"", "{}", "[\"a\"", "[\"a\",]", "[1]", "[\"a\"] x", "[\"\\x\"]",
                                "[\"\xff\"]"}) {
    EXPECT_FALSE(parse_word_array(json)) << json;
  }
}

}  // namespace
}  // namespace vlm::tools::lexicon_build
