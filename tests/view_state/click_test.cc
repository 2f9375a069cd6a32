/*
 * Checks how a mouse click becomes an action. The first tests cover two helpers: one turns a
 * screen cell into a cell inside a bordered box, the other turns it into a list index. The fixture
 * then pairs a hit map, the areas and link spans of a drawn frame, with a search state. Its
 * click() hands both to click_action and turns the answer into a short text, so the tables compare
 * plain strings. Tests adjust the hit map or the state first and click afterwards.
 */
#include "core/view/click.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "tests/support/test_lexicon.h"

namespace vlm::view {
namespace {

using tui::ScreenRect;

// Gives each kind of action expected here its own text with the index or query in it, so one
// string comparison checks both kind and payload. An alternative not listed reads "other" and so
// fails the comparison.
std::string describe(const std::optional<Action>& action) {
  if (!action) return "none";
  if (auto* a = std::get_if<SelectMatch>(&*action)) return "match " + std::to_string(a->index);
  if (auto* a = std::get_if<SelectInflection>(&*action)) {
    return "inflection " + std::to_string(a->index);
  }
  if (auto* a = std::get_if<SetQuery>(&*action)) return "query " + a->text;
  if (auto* a = std::get_if<FocusPane>(&*action)) {
    return a->focus == Focus::Matches ? "focus matches" : "focus inflections";
  }
  if (std::holds_alternative<ToggleFullscreen>(*action)) return "fullscreen";
  return "other";
}

TEST(ClickTest, InnerHitCountsFromTheFirstCellInsideTheBorder) {
  // Columns 10 to 13 and rows 5 to 7, which leaves columns 11 and 12 of row 6 as the inside.
  const ScreenRect box{10, 5, 4, 3};
  EXPECT_EQ(inner_hit(box, 11, 6), (InnerCell{0, 0}));
  EXPECT_EQ(inner_hit(box, 12, 6), (InnerCell{1, 0}));
  // The first pair is spelled out because the element type is deduced from it; the bare braces
  // after it convert to that type.
  for (auto [c, r] : {std::pair{10, 6}, {13, 6}, {11, 5}, {11, 7}}) {
    EXPECT_EQ(inner_hit(box, c, r), std::nullopt) << c << "," << r;
  }
  EXPECT_EQ(inner_hit({10, 5, 2, 9}, 10, 6), std::nullopt);  // no inside
  EXPECT_EQ(inner_hit({10, 5, 9, 2}, 11, 5), std::nullopt);
  // The box ends at 65530 + 5 = 65535, the largest uint16_t, and its inside runs from 65531 to
  // 65533, so 65533 gives 2.
  EXPECT_EQ(inner_hit({65530, 65530, 5, 5}, 65533, 65533), (InnerCell{2, 2}));
  EXPECT_EQ(inner_hit({65530, 65530, 5, 5}, 65534, 65533), std::nullopt);
}

TEST(ClickTest, ListRowHitAddsTheWindowOffset) {
  const ScreenRect box{0, 3, 40, 5};  // three inner rows: 4, 5, 6
  EXPECT_EQ(list_row_hit(box, 5, 4, 0, 3), 0u);
  EXPECT_EQ(list_row_hit(box, 5, 6, 0, 3), 2u);
  EXPECT_EQ(list_row_hit(box, 5, 6, 0, 2), std::nullopt);
  // The index is the offset plus the inner row, 7 + 0 here and 7 + 2 two rows lower. It must stay
  // below the count in the last argument, which is why 8 + 2 of 10 fails.
  EXPECT_EQ(list_row_hit(box, 5, 4, 7, 10), 7u);
  EXPECT_EQ(list_row_hit(box, 5, 6, 7, 10), 9u);
  EXPECT_EQ(list_row_hit(box, 5, 6, 8, 10), std::nullopt);  // the item is gone
  EXPECT_EQ(list_row_hit(box, 5, 4, 10, 10), std::nullopt);
  EXPECT_EQ(list_row_hit(box, 5, 3, 0, 3), std::nullopt);  // border
}

class ClickActionTest : public ::testing::Test {
 protected:
  ClickActionTest() {
    state_.matches = {{"kissa"}, {"kissan"}, {"kissat"}};
    state_.inflections = {{"kissoja", "kissa"}, {"kissoilla", "kissa"}};
    // The normal screen of a frame of 100 x 24.
    hit_map_.frame_area = {0, 0, 100, 24};
    hit_map_.matches_area = {0, 3, 40, 12};
    hit_map_.inflections_area = ScreenRect{0, 15, 40, 9};
    hit_map_.entry_area = {40, 0, 60, 24};
    hit_map_.cached_links.resize(8);
    // Start column, end column (exclusive) and word. The two spans overlap on columns 5 and 6.
    hit_map_.cached_links[7] = {{2, 7, "koira"}, {5, 9, "kettu"}};
  }
  std::string click(uint16_t column, uint16_t row) const {
    return describe(click_action(hit_map_, state_, column, row));
  }

  // Declared before state_, whose initializer reads it: members are initialized in declaration
  // order.
  std::unique_ptr<testing::TestLexicon> lex_ = testing::make_test_lexicon({}, {});
  SearchState state_{lex_->glosses, lex_->morphology, LayoutConfig{}};
  HitMap hit_map_;
};

TEST_F(ClickActionTest, MapsPositionsOfTheNormalScreen) {
  state_.entry_scroll = 5;  // inner row 2 of the entry pane shows wrapped line 7
  struct Case {
    uint16_t column, row;
    const char* want;
  };
  const Case cases[] = {
      {1, 4, "match 0"},
      {38, 6, "match 2"},
      {1, 7, "focus matches"},
      {1, 14, "focus matches"},  // below the last item
      {0, 3, "focus matches"},
      {39, 5, "focus matches"},  // title row, border
      {1, 16, "inflection 0"},
      {1, 17, "inflection 1"},
      {1, 18, "focus inflections"},
      {0, 23, "focus inflections"},
      {43, 3, "query koira"},
      {47, 3, "query koira"},  // columns 2..6 of the first span
      {48, 3, "query kettu"},
      {49, 3, "query kettu"},  // the earlier span wins where both cover
      {42, 3, "none"},
      {50, 3, "none"},
      {43, 2, "none"},  // line 6 has no spans
      {43, 5, "none"},  // beyond the last line
      {40, 0, "fullscreen"},
      {70, 0, "fullscreen"},
      {99, 0, "fullscreen"},
      {40, 10, "none"},
      {99, 10, "none"},
      {70, 23, "none"},  // other borders
      {1, 1, "none"},    // the query box
  };
  for (const Case& c : cases) EXPECT_EQ(click(c.column, c.row), c.want) << c.column << "," << c.row;
}

TEST_F(ClickActionTest, RowsMapToTheItemsTheyShow) {
  state_.matches.resize(30, {"kissa"});
  // The pane has ten inner rows, 4 to 13, so offset 20 shows items 20 to 29 and row 13 gives 20 +
  // 9.
  hit_map_.matches_offset = 20;  // the list slid to keep row 29 selected
  hit_map_.inflections_offset = 1;
  EXPECT_EQ(click(1, 4), "match 20");
  EXPECT_EQ(click(1, 13), "match 29");
  EXPECT_EQ(click(1, 16), "inflection 1");
  EXPECT_EQ(click(1, 17), "focus inflections");
}

TEST_F(ClickActionTest, EmptyListsAndTinyBoxesStillTakeTheFocus) {
  state_.inflections.clear();
  // Rows 3 and 4 are both border, yet a click on them still counts as inside the pane and moves
  // the focus.
  hit_map_.matches_area = {0, 3, 40, 2};  // no inner rows
  hit_map_.entry_area = {40, 0, 60, 2};
  EXPECT_EQ(click(1, 16), "focus inflections");
  EXPECT_EQ(click(1, 4), "focus matches");
  EXPECT_EQ(click(41, 1), "none");
  EXPECT_EQ(click(41, 0), "fullscreen");
}

TEST_F(ClickActionTest, PlaceholderHasNoLinks) {
  hit_map_.cached_links.clear();
  EXPECT_EQ(click(43, 8), "none");
  EXPECT_EQ(click(43, 1), "none");
}

TEST_F(ClickActionTest, FramesWithoutPanesGiveNothing) {
  // Before the first frame, and after a frame of the legal screen, which
  // leaves the line cache as it was.
  for (bool legal : {false, true}) {
    // A fresh hit map keeps its default areas, so the click on (0, 0) also checks that an unset
    // area does not claim the corner.
    HitMap hit_map;
    if (legal) {
      hit_map.frame_area = {0, 0, 100, 24};
      hit_map.cached_links = hit_map_.cached_links;
      state_.legal_screen = LegalScreen{};
    }
    for (auto [c, r] : {std::pair{0, 0}, {1, 4}, {43, 3}, {1, 16}, {99, 23}}) {
      EXPECT_EQ(describe(click_action(hit_map, state_, c, r)), "none") << c << "," << r;
    }
  }
}

TEST_F(ClickActionTest, FullscreenLeavesOnlyTheEntryPane) {
  hit_map_.matches_area = {};
  hit_map_.inflections_area.reset();
  hit_map_.entry_area = {0, 3, 100, 21};
  hit_map_.cached_links.assign(1, {{0, 3, "koira"}});
  EXPECT_EQ(click(1, 4), "query koira");
  EXPECT_EQ(click(50, 3), "fullscreen");
  EXPECT_EQ(click(1, 16), "none");
}

}  // namespace
}  // namespace vlm::view
