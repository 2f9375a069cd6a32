/*
 * Marks words as seen in a CommonWords set, then measures how many of each list's top words are
 * known at each cut. The set must be filled before measure_coverage reads it. Percentages are
 * checked apart, as text.
 */
#include "coverage.h"

#include <gtest/gtest.h>

namespace vlm::tools::lexicon_build {
namespace {

TEST(Coverage, CountsTheKnownWordsOfEachCut) {
  const std::vector<FrequencyList> lists{{"talk", {"ja", "on", "ollut", "xyz", "ei"}},
                                         {"short", {"Helsinki", "ja"}}};
  // The depth of 4 equals the largest cut below, so each word a cut covers can be marked; "koira"
  // is in no list and stays unknown.
  CommonWords words(lists, 4);
  for (std::string_view w : {"ja", "ollut", "ei", "Helsinki", "koira"}) words.saw(w);
  EXPECT_TRUE(words.known("ollut"));
  EXPECT_FALSE(words.known("ei"));  // beyond the deepest cut: never asked for
  EXPECT_FALSE(words.known("koira"));

  std::vector<ListCoverage> got = measure_coverage(lists, {2, 4}, words);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].name, "talk");
  ASSERT_EQ(got[0].cuts.size(), 2u);
  EXPECT_EQ(got[0].cuts[0].words, 2u);
  EXPECT_EQ(got[0].cuts[0].known, 1u);
  EXPECT_EQ(got[0].cuts[0].missing, std::vector<std::string>{"on"});
  EXPECT_EQ(got[0].cuts[1].known, 2u);
  // The top four are ja, on, ollut and xyz: two were seen, and the other two are listed in list
  // order.
  EXPECT_EQ(got[0].cuts[1].missing, (std::vector<std::string>{"on", "xyz"}));
  EXPECT_EQ(got[1].cuts[1].words, 2u);  // a list shorter than the cut
  EXPECT_EQ(got[1].cuts[1].known, 2u);
}

TEST(Coverage, PercentToTheNearestTenth) {
  EXPECT_EQ(percent_text(966, 1000), "96.6 %");
  EXPECT_EQ(percent_text(7588, 10000), "75.9 %");
  EXPECT_EQ(percent_text(1, 3), "33.3 %");
  EXPECT_EQ(percent_text(2, 3), "66.7 %");
  EXPECT_EQ(percent_text(10, 10), "100.0 %");
  // An empty total has no percentage, so a dash stands in for the division by zero.
  EXPECT_EQ(percent_text(0, 0), "-");
}

}  // namespace
}  // namespace vlm::tools::lexicon_build
