/*
 * Pins down the arithmetic of the split panes: how a frame and two percentages become rectangles,
 * which border a press lands on, and how a drag turns the pointer position back into percentages.
 * The plain functions run over tables of frames, while DragTest adds the grab that the hit map
 * holds between begin_drag and continue_drag. The press and drag tables build on the split checked
 * first: a layout of 40 and 60 in a 100 x 24 frame puts the borders after column 39 and after row
 * 14.
 */
#include "core/view/geometry.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "tests/support/test_lexicon.h"

namespace vlm::view {
namespace {

using tui::ScreenRect;

TEST(GeometryTest, SplitsColumnsByLeftPct) {
  struct Case {
    uint16_t width;
    uint16_t left_pct;
    uint16_t left;
  };
  // From 40 columns on, the left width is the percentage of the width, held between 16 and the
  // width minus 24. For 100 columns, 90 percent is cut to 76 and 10 percent is raised to 16.
  const Case cases[] = {
      {39, 10, 19},  {39, 90, 19},                  // narrow: halved whatever left_pct holds
      {40, 10, 16},  {40, 40, 16},  {40, 90, 16},   // both limits meet
      {100, 40, 40}, {100, 90, 76}, {100, 10, 16},  // upper limit W - 24, lower 16
      {100, 5, 16},  {100, 95, 76},                 // stored values outside 10..90 are clamped
      {80, 33, 26},                                 // 26.4 truncated
  };
  for (const Case& c : cases) {
    // The frame starts at 5, 2 rather than the origin, so a split that forgot to add the frame's
    // position would fail.
    const Columns got = split_columns({c.left_pct, 60}, {5, 2, c.width, 24});
    EXPECT_EQ(got.left, (ScreenRect{5, 2, c.left, 24})) << c.width << " " << c.left_pct;
    EXPECT_EQ(got.entry, (ScreenRect{static_cast<uint16_t>(5 + c.left), 2,
                                     static_cast<uint16_t>(c.width - c.left), 24}))
        << c.width << " " << c.left_pct;
  }
}

TEST(GeometryTest, SplitsLeftColumnIntoQueryMatchesAndInflections) {
  struct Case {
    uint16_t height;
    bool inflections;
    uint16_t matches_pct;
    uint16_t query, matches;
    std::optional<uint16_t> inflections_rows;
  };
  // The query box takes up to 3 rows and the percentage applies to what is left. Of 24 rows 21
  // remain: 60 percent is 12.6, cut to 12, which leaves 9; 10 percent is 2.1 and is raised to 3.
  // Eight rows leave 5, split into 2 and 3.
  const Case cases[] = {
      {24, true, 60, 3, 12, 9},
      {24, true, 90, 3, 18, 3},  // each list keeps 3 rows
      {24, true, 10, 3, 3, 18},
      {8, true, 60, 3, 2, 3},  // fewer than 6 rows below the query box: halved
      {2, true, 60, 2, 0, 0},  // present, even with no rows
      {0, true, 60, 0, 0, 0},
      {9, true, 10, 3, 3, 3},  // six rows: 3 and 3 for every matches_pct
      {9, true, 90, 3, 3, 3},
      {24, false, 60, 3, 21, std::nullopt},
      {2, false, 60, 2, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    const LeftPanes got = split_left({40, c.matches_pct}, {4, 1, 30, c.height}, c.inflections);
    // Takes int because sums of uint16_t are int, which braces would refuse to narrow without the
    // casts.
    const auto at = [](int y, int h) {
      return ScreenRect{4, static_cast<uint16_t>(y), 30, static_cast<uint16_t>(h)};
    };
    EXPECT_EQ(got.query_area, at(1, c.query)) << c.height;
    EXPECT_EQ(got.matches_area, at(1 + c.query, c.matches)) << c.height;
    // A pane of 0 rows and no pane are different results: the first is a rectangle of height 0,
    // the second an empty optional.
    if (c.inflections_rows) {
      EXPECT_EQ(got.inflections_area, at(1 + c.query + c.matches, *c.inflections_rows)) << c.height;
    } else {
      EXPECT_EQ(got.inflections_area, std::nullopt) << c.height;
    }
  }
}

TEST(GeometryTest, PressGrabsTheBorderUnderIt) {
  const ScreenRect frame{0, 0, 100, 24};
  const LayoutConfig layout{40, 60};  // matches rows 3..14, inflections from 15
  constexpr auto V = Divider::Vertical;
  constexpr auto H = Divider::Horizontal;
  struct Case {
    ScreenRect frame;
    bool inflections;
    uint16_t column, row;
    std::optional<Divider> want;
  };
  // Both cells that touch a border grab it: columns 39 and 40 for the vertical one, rows 14 and 15
  // for the horizontal one. In the frame at 10, 5 the left column covers 10 to 49 and the
  // inflections start at row 5 + 3 + 12 = 20, so column 49 and row 20 hit.
  const Case cases[] = {
      {frame, true, 39, 0, V},
      {frame, true, 40, 23, V},
      {frame, false, 39, 10, V},
      {frame, true, 38, 0, {}},
      {frame, true, 41, 0, {}},
      {frame, true, 0, 14, H},
      {frame, true, 38, 15, H},
      {frame, true, 39, 14, V},
      {frame, true, 40, 15, V},  // V wins
      {frame, true, 10, 13, {}},
      {frame, true, 10, 16, {}},
      {frame, true, 41, 14, {}},
      {frame, false, 10, 14, {}},  // no inflections, no border
      {frame, true, 100, 0, {}},
      {frame, true, 39, 24, {}},           // outside the frame
      {{0, 0, 1, 24}, true, 0, 5, {}},     // R = 0
      {{10, 5, 100, 24}, true, 49, 5, V},  // frame off the origin
      {{10, 5, 100, 24}, true, 12, 20, H},
      {{10, 5, 100, 24}, true, 9, 20, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(divider_hit(layout, c.frame, c.inflections, c.column, c.row), c.want)
        << c.column << "," << c.row;
  }
}

TEST(GeometryTest, DragMovesTheBorderToThePointer) {
  const ScreenRect frame{0, 0, 100, 24};
  constexpr auto V = Divider::Vertical;
  constexpr auto H = Divider::Horizontal;
  struct Case {
    LayoutConfig before;
    ScreenRect frame;
    bool inflections;
    Divider divider;
    uint16_t column, row;
    LayoutConfig after;
  };
  // The pane before the border grows to include the pointer's cell, hence the + 1: column 29 of
  // 100 gives 30 percent. Row 14 is the 12th row below the 3-row query box, and 12 of 21 gives 57.
  // Results are clamped to 10..90 before they are stored, so row 3, at 4 percent, becomes 10.
  const Case cases[] = {
      {{40, 60}, frame, true, V, 29, 7, {30, 60}},
      {{40, 60}, frame, true, V, 0, 7, {10, 60}},              // 1 percent
      {{40, 60}, frame, true, V, 99, 7, {90, 60}},             // 100 percent
      {{40, 5}, frame, true, V, 29, 7, {30, 10}},              // the other field is clamped too
      {{40, 60}, {10, 0, 100, 24}, true, V, 3, 0, {10, 60}},   // left of the frame
      {{40, 60}, {0, 0, 1, 24}, true, V, 65535, 0, {90, 60}},  // saturated offset
      {{40, 5}, {0, 0, 0, 24}, true, V, 10, 0, {40, 5}},       // no width: nothing stored
      {{40, 60}, frame, true, H, 70, 14, {40, 57}},            // (12 * 100) / 21
      {{40, 60}, frame, true, H, 0, 3, {40, 10}},
      {{40, 60}, frame, true, H, 0, 23, {40, 90}},
      {{95, 60}, frame, true, H, 0, 14, {90, 57}},
      {{40, 60}, frame, true, H, 0, 2, {40, 60}},           // on the query box
      {{40, 60}, {0, 0, 100, 3}, true, H, 0, 3, {40, 60}},  // left column lower than 4
      {{40, 60}, frame, false, H, 0, 14, {40, 60}},
      {{40, 60}, {0, 4, 100, 24}, true, H, 0, 18, {40, 57}},  // rows count from the frame
  };
  for (const Case& c : cases) {
    // A copy, since drag_divider changes the layout in place.
    LayoutConfig layout = c.before;
    drag_divider(layout, c.frame, c.inflections, c.divider, c.column, c.row);
    EXPECT_EQ(layout, c.after) << c.column << "," << c.row;
  }
  // Both conversions truncate: the 12 rows dragged above are stored as 57 percent, and 57 percent
  // of 21 is 11.97, which gives 11 rows.
  LayoutConfig layout{40, 57};
  EXPECT_EQ(split_left(layout, split_columns(layout, frame).left, true).matches_area.height, 11);
}

class DragTest : public ::testing::Test {
 protected:
  // One inflected form is enough for the horizontal border to exist.
  std::unique_ptr<testing::TestLexicon> lex_ =
      testing::make_test_lexicon({{"talo", {{"noun", {"house"}}}}}, {{"talossa", {"talo"}}});
  SearchState state_{lex_->glosses, lex_->morphology, LayoutConfig{40, 60}};
  // Only the frame area is filled in; the borders are worked out from it and state_.layout, not
  // from pane areas.
  HitMap hit_map_ = [] {
    HitMap h;
    h.frame_area = {0, 0, 100, 24};
    return h;
  }();
};

TEST_F(DragTest, GrabMoveAndRelease) {
  EXPECT_TRUE(begin_drag(hit_map_, state_, 10, 14));
  EXPECT_EQ(hit_map_.drag, Divider::Horizontal);
  // Column 60 lies outside the left column, but once the horizontal border is grabbed only the row
  // counts.
  EXPECT_TRUE(continue_drag(hit_map_, state_, 60, 14));
  EXPECT_TRUE(continue_drag(hit_map_, state_, 60, 14));  // applied, though nothing changed
  EXPECT_EQ(state_.layout, (LayoutConfig{40, 57}));
  // Dragging changes the layout without counting as an action, so the generation stays at 0.
  EXPECT_EQ(state_.generation, 0u);

  EXPECT_FALSE(begin_drag(hit_map_, state_, 60, 10));  // a press on no border drops the grab
  EXPECT_EQ(hit_map_.drag, std::nullopt);
  EXPECT_FALSE(continue_drag(hit_map_, state_, 29, 10));
  EXPECT_EQ(state_.layout, (LayoutConfig{40, 57}));
}

TEST_F(DragTest, NothingToGrabInFullscreenOrOnTheLegalScreen) {
  for (bool legal : {false, true}) {
    state_.fullscreen = !legal;
    state_.legal_screen = legal ? std::optional(LegalScreen{}) : std::nullopt;
    // Set by hand so that the failed press has an old grab to clear. Position 39, 5 would be on
    // the vertical border of the normal screen.
    hit_map_.drag = Divider::Vertical;
    EXPECT_FALSE(begin_drag(hit_map_, state_, 39, 5));
    EXPECT_EQ(hit_map_.drag, std::nullopt);

    hit_map_.drag = Divider::Vertical;  // grabbed before the screen changed
    EXPECT_FALSE(continue_drag(hit_map_, state_, 29, 5));
    EXPECT_EQ(hit_map_.drag, std::nullopt);
    EXPECT_EQ(state_.layout, (LayoutConfig{40, 60}));
  }
}

TEST(HasInflectionsTest, AnyFormInTheIndex) {
  auto without = testing::make_test_lexicon({{"talo", {{"noun", {"house"}}}}}, {});
  auto with = testing::make_test_lexicon({{"talo", {{"noun", {"house"}}}}}, {{"talot", {"talo"}}});
  // No search has run, so the answer has to come from the index and not from the rows of the
  // current query.
  EXPECT_FALSE(has_inflections(SearchState(without->glosses, without->morphology, {})));
  EXPECT_TRUE(has_inflections(SearchState(with->glosses, with->morphology, {})));
}

}  // namespace
}  // namespace vlm::view
