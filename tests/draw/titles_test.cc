/*
 * Tests the choice of a pane title by width: variants are tried in order, and the last one is
 * returned even if it does not fit.
 */
#include "core/view/titles.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vlm::view {
namespace {

TEST(TitlesTest, FitTitleAtItsThresholds) {
  const std::string a(40, 'a'), b(13, 'b'), c(6, 'c');
  const std::vector<std::string_view> variants{a, b, c};
  struct Case {
    uint16_t width;
    std::string_view want;
  };
  // A title needs two columns beyond its length: 40 characters fit in 42 but not in 41, and 13 fit
  // down to 15.
  for (const Case& k :
       {Case{42, a}, Case{41, b}, Case{15, b}, Case{14, c}, Case{3, c}, Case{1, c}, Case{0, c}}) {
    EXPECT_EQ(fit_title(variants, k.width), k.want) << k.width;
  }
}

TEST(TitlesTest, CountsScalarValuesNotBytes) {
  EXPECT_TRUE(title_fits(" · ", 5));  // three characters, four bytes
  EXPECT_FALSE(title_fits(" · ", 4));
  EXPECT_EQ(fit_title({}, 80), "");
}

TEST(TitlesTest, PickTitleShowsTheHintOnlyForAnEmptyQuery) {
  const std::vector<std::string_view> variants{" hint ", " matches "};
  EXPECT_EQ(pick_title(true, variants, 100), " hint ");
  // The hint is skipped although it would fit.
  EXPECT_EQ(pick_title(false, variants, 100), " matches ");
  EXPECT_EQ(pick_title(false, variants, 0), " matches ");
}

}  // namespace
}  // namespace vlm::view
