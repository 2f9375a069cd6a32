/*
 * Checks how headword lines become a sorted list without repeats, and that a file that can't be
 * read gives an error naming its path.
 */
#include "headwords.h"

#include <gtest/gtest.h>

namespace vlm::tools {
namespace {

TEST(Headwords, ParsesMergesAndSkips) {
  HeadwordList list = parse_headwords(
      "talo\tnoun\n"
      "kuusi\tnoun\r\n"
      "kuusi\tnum, verb\n"
      "\n"
      "hyvä\n"
      "hyvää päivää\tintj\n"
      "bad\xff\tnoun\n"
      "ajaa\tverb,noun\n"
      "takana\t");
  ASSERT_EQ(list.words.size(), 5u);
  // The phrase with a space and the word with a broken UTF-8 byte are counted; the blank line is
  // not.
  EXPECT_EQ(list.skipped, 2u);
  std::vector<std::string> words;
  for (const Headword& h : list.words) words.push_back(h.word);
  EXPECT_EQ(words, (std::vector<std::string>{"ajaa", "hyvä", "kuusi", "takana", "talo"}));
  EXPECT_TRUE(list.words[0].kinds.verb && list.words[0].kinds.nominal);
  EXPECT_FALSE(list.words[1].kinds.any());
  // Both "kuusi" lines add to one entry: nominal from the first, verb from the second.
  EXPECT_TRUE(list.words[2].kinds.nominal && list.words[2].kinds.verb);
  EXPECT_FALSE(list.words[3].kinds.any());
}

TEST(Headwords, MissingFileIsAnError) {
  auto got = read_headwords("/nonexistent/headwords.tsv");
  ASSERT_FALSE(got.ok());
  EXPECT_EQ(got.error().message(), "reading /nonexistent/headwords.tsv");
}

}  // namespace
}  // namespace vlm::tools
