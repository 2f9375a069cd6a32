/*
 * Draws whole frames into an in-memory grid and checks the symbols, colours and attributes of its
 * cells, along with what drawing reports back. Each test sets up a SearchState, draws it, and
 * often changes it and draws again with the same HitMap. That reuse matters: the pane areas are
 * worked out anew by a draw, while the wrapped entry lines are kept in the HitMap under a key of
 * generation and inner width. Drawing also writes to the state, as it stores clamped scroll
 * positions there.
 */
#include "core/view/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/view/legal.h"
#include "tests/support/test_lexicon.h"
#include "tui/grid.h"
#include "tui/grid_text.h"

namespace vlm::view {
namespace {

using tui::Color;
using tui::Grid;
using tui::ScreenRect;

// A state over empty stores, so there is no inflections list; the fields
// that drawing reads are set directly by each test.
SearchState empty_state() { return SearchState(lexicon::Glosses{}, lexicon::Morphology{}, {}); }

// Named by index, w0, w1 and so on, so that a drawn row tells which match it shows.
std::vector<lexicon::Match> matches(int n) {
  std::vector<lexicon::Match> out;
  for (int i = 0; i < n; ++i) out.push_back({"w" + std::to_string(i)});
  return out;
}

// An entry of `meanings` one-word meaning lines: 2 + meanings lines.
format::Entry entry_of(int meanings) {
  format::Sense sense;
  for (int i = 0; i < meanings; ++i) sense.meanings.push_back("m" + std::to_string(i));
  return {sense};
}

// The symbols of cells [x, x + n) of row y.
std::string cells(const Grid& grid, uint16_t y, uint16_t x, uint16_t n) {
  // The bound x + n is an int, so it cannot wrap at 16 bits, and reading stops at the grid's right
  // edge. One symbol may be several bytes, so the result can be longer than n.
  std::string out;
  for (uint16_t i = x; i < x + n && i < grid.width(); ++i) out += grid.at(i, y).symbol;
  return out;
}

// The grid is new and blank each time, but hit is the caller's and carries its cached lines into
// the next draw. The 5 is the number shown in the query box's title.
Grid draw(SearchState& state, HitMap& hit, uint16_t width, uint16_t height) {
  Grid grid(width, height);
  draw_frame(grid, state, hit, 5);
  return grid;
}

TEST(FrameTest, NormalScreenAtStartUp) {
  SearchState state = empty_state();
  HitMap hit;
  Grid grid = draw(state, hit, 60, 8);
  EXPECT_EQ(tui::grid_text(grid),
            "┌ varjolehtimuki 5 · 0 ┐┌ entry (click here to fullscreen) ┐\n"
            "│>                     ││(type to search, Tab to switch)   │\n"
            "└──────────────────────┘│                                  │\n"
            "┌ matches ─────────────┐│                                  │\n"
            "│                      ││                                  │\n"
            "│                      ││                                  │\n"
            "│                      ││                                  │\n"
            "└──────────────────────┘└──────────────────────────────────┘");
  // Column 0 of row 3 is the top left corner of the matches box, which has the focus at start-up.
  EXPECT_EQ(grid.at(0, 3).fg, Color::Cyan);  // the focused list's border
  EXPECT_EQ(grid.at(0, 0).fg, Color::Default);
  EXPECT_EQ(grid.at(25, 1).fg, Color::DarkGray);  // the placeholder

  EXPECT_EQ(hit.frame_area, (ScreenRect{0, 0, 60, 8}));
  // The 60 columns split into 24 and 36. The query box takes 3 of the 8 rows, which leaves 5 for
  // the matches.
  EXPECT_EQ(hit.matches_area, (ScreenRect{0, 3, 24, 5}));
  EXPECT_EQ(hit.entry_area, (ScreenRect{24, 0, 36, 8}));
  EXPECT_FALSE(hit.inflections_area);
  // Generation 0, and the entry pane's 36 columns less its two borders.
  EXPECT_EQ(hit.cache_key, (CacheKey{0, 34}));
  // The placeholder is cached as a line, but has no link entry beside it.
  EXPECT_EQ(hit.cached_lines.size(), 1u);
  EXPECT_TRUE(hit.cached_links.empty());
}

TEST(FrameTest, WideTitlesAndTheHintAtTheirThresholds) {
  SearchState state = empty_state();
  HitMap hit;
  // A left column 43 wide: the matches hint just fits; at 42 it does not.
  state.layout.left_pct = 43;
  // At 100 columns a percentage is also a column count, so left_pct = 43 gives exactly the 43
  // cells that the title with its hint and corners needs.
  Grid grid = draw(state, hit, 100, 6);
  EXPECT_EQ(cells(grid, 3, 0, 43), "┌ matches (type to search, Tab to switch) ┐");
  state.layout.left_pct = 42;
  grid = draw(state, hit, 100, 6);
  EXPECT_EQ(cells(grid, 3, 0, 12), "┌ matches ──");
  state.layout.left_pct = 43;
  state.query = "x";
  ++state.generation;
  // The width is again enough for the hint, so its absence is due to the query.
  grid = draw(state, hit, 100, 6);
  EXPECT_EQ(cells(grid, 3, 0, 12), "┌ matches ──");
  EXPECT_EQ(cells(grid, 0, 0, 41), "┌ varjolehtimuki 5 · 0 · ctrl+l: legal ──");
}

TEST(FrameTest, SelectedRowOfTheFocusedListIsReversed) {
  SearchState state = empty_state();
  state.query = "w";
  state.matches = matches(3);
  // Index 0 is the matches list. Its rows start at grid row 4, below the border, so match 1 is on
  // row 5.
  state.selected[0] = 1;
  HitMap hit;
  Grid grid = draw(state, hit, 60, 8);
  EXPECT_EQ(cells(grid, 4, 0, 11), "│  w0      ");
  EXPECT_EQ(cells(grid, 5, 0, 11), "│> w1      ");
  EXPECT_TRUE(grid.at(1, 5).attrs & tui::kReversed);
  // Column 22 is the last one inside the 24-column box, far past the text.
  EXPECT_TRUE(grid.at(22, 5).attrs & tui::kReversed);  // across the whole row
  EXPECT_FALSE(grid.at(1, 4).attrs & tui::kReversed);
  EXPECT_EQ(cells(grid, 1, 24, 11), "│(no entry)");

  // Without the focus: dark grey border, the marker stays, no highlight.
  state.focus = Focus::Inflections;
  grid = draw(state, hit, 60, 8);
  EXPECT_EQ(grid.at(0, 3).fg, Color::DarkGray);
  EXPECT_EQ(cells(grid, 5, 0, 5), "│> w1");
  EXPECT_FALSE(grid.at(1, 5).attrs & tui::kReversed);
}

TEST(FrameTest, ListSlidesToTheSelectionAndReportsItsOffset) {
  SearchState state = empty_state();
  state.query = "w";
  state.matches = matches(40);
  state.selected[0] = 30;
  HitMap hit;
  Grid grid = draw(state, hit, 60, 15);  // the matches list shows 10 rows
  // 15 rows less 3 for the query box and 2 for borders leave 10. The selection is put on the last
  // of them: 30 - 10 + 1 = 21.
  EXPECT_EQ(hit.matches_offset, 21u);
  EXPECT_EQ(cells(grid, 4, 0, 6), "│  w21");
  EXPECT_EQ(cells(grid, 13, 0, 6), "│> w30");
  state.selected[0] = 2;
  draw(state, hit, 60, 15);
  // Had the offset of 21 been kept, the list would have moved up only as far as the selection, to
  // 2.
  EXPECT_EQ(hit.matches_offset, 0u);  // nothing carries over between frames
}

TEST(FrameTest, QueryBoxTurnsRedWhenNothingWasFound) {
  SearchState state = empty_state();
  state.query = "xyz";
  state.no_results = true;
  HitMap hit;
  Grid grid = draw(state, hit, 60, 8);
  EXPECT_EQ(cells(grid, 1, 0, 7), "│> xyz ");
  // Samples both corners and the start of the title; the next line samples the marker and the
  // query text.
  for (uint16_t x : {0, 1, 2, 3, 23}) EXPECT_EQ(grid.at(x, 0).fg, Color::Red) << x;
  for (uint16_t x : {1, 2, 3}) EXPECT_EQ(grid.at(x, 1).fg, Color::Red) << x;
  EXPECT_EQ(grid.at(24, 0).fg, Color::Default);
  EXPECT_EQ(grid.at(0, 3).fg, Color::Cyan);
  EXPECT_EQ(cells(grid, 1, 24, 13), "│(no matches)");

  // The generation is unchanged: the box's colour follows no_results at each draw and is not part
  // of the cached lines.
  state.no_results = false;
  grid = draw(state, hit, 60, 8);
  EXPECT_EQ(grid.at(0, 0).fg, Color::Default);
}

TEST(FrameTest, QueryWiderThanTheBoxShowsItsStart) {
  SearchState state = empty_state();
  HitMap hit;
  // A zero-width character at the start joins the blank after "> "; a wide
  // one that would cross the border is left out.
  const std::string tail(300'000, 'q');
  // The tail is longer than a 16-bit count can hold. The box has 22 inner columns, 20 after the
  // marker: "kissa" and 15 of the tail fill them. In the second case 19 letters leave one column,
  // too few for the wide character, and nothing from the tail moves into it.
  for (const auto& [query, shown] :
       {std::pair<std::string, std::string>{"kissa" + tail, "│> kissaqqqqqqqqqqqqqqq│"},
        {"\u0301" + std::string(19, 'a') + "日" + tail, "│> \u0301aaaaaaaaaaaaaaaaaaa │"}}) {
    state.query = query;
    Grid grid = draw(state, hit, 60, 8);
    EXPECT_EQ(cells(grid, 1, 0, 24), shown);
  }
}

TEST(FrameTest, EntryScrollIsClampedToTheLastFullPage) {
  struct Case {
    int meanings;
    uint16_t scroll, want;
  };
  // The entry pane's inner height is 10.
  for (const Case& k : {Case{13, 9, 5}, Case{13, 3, 3}, Case{6, 7, 0}}) {
    // With 13 meanings there are 15 lines, so the last full page starts at 15 - 10 = 5: a scroll
    // of 9 becomes 5 and a scroll of 3 stays. With 6 meanings all 8 lines fit, so the scroll
    // becomes 0.
    SearchState state = empty_state();
    state.headword = "h";
    state.entry = entry_of(k.meanings);
    state.entry_scroll = k.scroll;
    HitMap hit;
    Grid grid = draw(state, hit, 60, 12);
    EXPECT_EQ(state.entry_scroll, k.want) << k.meanings << " " << k.scroll;
    EXPECT_EQ(hit.cached_lines.size(), static_cast<size_t>(k.meanings + 2));
    // For a real entry the links run parallel to the lines, one element for each.
    EXPECT_EQ(hit.cached_links.size(), hit.cached_lines.size());
    if (k.want == 5) {
      EXPECT_EQ(cells(grid, 1, 24, 5), "│- m3");
      EXPECT_EQ(cells(grid, 10, 24, 6), "│- m12");
    }
  }
}

TEST(FrameTest, EntryLinesAreRebuiltOnANewGenerationOrWidthOnly) {
  SearchState state = empty_state();
  state.headword = "h";
  state.entry = entry_of(1);
  HitMap hit;
  draw(state, hit, 60, 12);
  const tui::Line marker{{{"cached", {}}}};
  // Swaps the lines but leaves the key alone, so the marker survives a draw exactly when the cache
  // is reused.
  auto mark = [&] { hit.cached_lines = {marker}; };
  // Three lines are the headword, a blank and the one meaning; the marker is a single line.
  auto rebuilt = [&] { return hit.cached_lines.size() == 3; };

  mark();
  draw(state, hit, 60, 20);  // height alone
  EXPECT_FALSE(rebuilt());
  EXPECT_EQ(hit.cache_key, (CacheKey{0, 34}));

  // At 80 columns the entry pane is 48 wide, 46 inside, so the key no longer matches.
  draw(state, hit, 80, 20);  // the entry pane's width
  EXPECT_TRUE(rebuilt());
  EXPECT_EQ(hit.cache_key, (CacheKey{0, 46}));

  mark();
  ++state.generation;
  draw(state, hit, 80, 20);
  EXPECT_TRUE(rebuilt());
  EXPECT_EQ(hit.cache_key, (CacheKey{1, 46}));
}

TEST(FrameTest, Fullscreen) {
  SearchState state = empty_state();
  state.fullscreen = true;
  state.query = "k";
  state.matches = matches(1);
  state.headword = "koira";
  state.entry = format::Entry{{"noun", {"dog"}}};
  HitMap hit;
  Grid grid = draw(state, hit, 34, 9);
  EXPECT_EQ(tui::grid_text(grid),
            "┌ varjolehtimuki 5 · 0 ──────────┐\n"
            "│> k                             │\n"
            "└────────────────────────────────┘\n"
            "┌ entry (click here to return) ──┐\n"
            "│koira                           │\n"
            "│                                │\n"
            "│(noun)                          │\n"
            "│- dog                           │\n"
            "└────────────────────────────────┘");
  EXPECT_EQ(grid.at(1, 4).fg, Color::Cyan);
  EXPECT_TRUE(grid.at(1, 4).attrs & tui::kBold);
  EXPECT_EQ(grid.at(1, 6).fg, Color::Yellow);
  // The matches list is not drawn in fullscreen, and its area is empty although the state holds a
  // match.
  EXPECT_EQ(hit.matches_area, ScreenRect{});
  EXPECT_EQ(hit.entry_area, (ScreenRect{0, 3, 34, 6}));
  EXPECT_FALSE(hit.inflections_area);

  // Fewer than three rows: all for the query box, the entry pane gets none.
  draw(state, hit, 34, 2);
  EXPECT_EQ(hit.entry_area, (ScreenRect{0, 2, 34, 0}));
  // The pane keeps its width of 34, but with no rows its inner width counts as 0.
  EXPECT_EQ(hit.cache_key, (CacheKey{0, 0}));
}

TEST(FrameTest, LegalScreenLeavesOnlyTheFrameArea) {
  SearchState state = empty_state();
  state.headword = "h";
  state.entry = entry_of(20);
  state.entry_scroll = 40;
  state.legal_screen = LegalScreen{65535, LegalDoc::Privacy};
  HitMap hit;
  // The values up to the drag are ones this draw would not produce, so the checks can tell a field
  // that was reset from one left alone.
  hit.cache_key = CacheKey{7, 3};
  hit.cached_lines = {tui::Line{}};
  hit.matches_area = {1, 1, 1, 1};
  hit.entry_area = {1, 1, 1, 1};
  hit.inflections_area = ScreenRect{1, 1, 1, 1};
  hit.drag = Divider::Vertical;
  Grid grid = draw(state, hit, 60, 10);

  EXPECT_EQ(cells(grid, 0, 0, 56), "┌ Privacy Policy  ·  Tab: next document  ·  Esc: close ─");
  EXPECT_EQ(hit.frame_area, (ScreenRect{0, 0, 60, 10}));
  EXPECT_EQ(hit.matches_area, ScreenRect{});
  EXPECT_EQ(hit.entry_area, ScreenRect{});
  EXPECT_FALSE(hit.inflections_area);
  EXPECT_EQ(hit.cache_key, (CacheKey{7, 3}));
  EXPECT_EQ(hit.cached_lines.size(), 1u);
  EXPECT_EQ(hit.drag, Divider::Vertical);
  // If the entry had been drawn, its 22 lines in 8 rows would have brought this down to 14.
  EXPECT_EQ(state.entry_scroll, 40);
  // The scroll of 65535 is clamped to the last page: the text is wrapped at 60 - 2 columns and
  // shown in 10 - 2 rows. The unsigned subtraction relies on the text having at least 8 wrapped
  // lines.
  EXPECT_EQ(state.legal_screen->scroll,
            wrap_doc(legal_document(LegalDoc::Privacy).text, 58).size() - 8);
}

TEST(FrameTest, InflectionsList) {
  auto lex = testing::make_test_lexicon({{"koira", {{"noun", {"dog"}}}}}, {{"koiran", {"koira"}}});
  SearchState state(std::move(lex->glosses), std::move(lex->morphology), {});
  HitMap hit;
  // Drawn with its title also while nothing was searched; no marker column.
  Grid grid = draw(state, hit, 60, 14);
  // Below the query box 11 rows are left: 6 for the matches, then 5 for this list from row 9.
  EXPECT_EQ(hit.inflections_area, (ScreenRect{0, 9, 24, 5}));
  EXPECT_EQ(cells(grid, 9, 0, 16), "┌ inflections ──");
  EXPECT_EQ(cells(grid, 0, 0, 24), "┌ varjolehtimuki 5 · 1 ┐");

  // Goes through apply_action, so the matches, the inflections and the shown entry come from a
  // search and not from fields set by hand.
  apply_action(state, SetQuery{"koi"});
  grid = draw(state, hit, 60, 14);
  EXPECT_EQ(cells(grid, 4, 0, 10), "│> koira  ");
  EXPECT_EQ(cells(grid, 10, 0, 20), "│> koiran  ~> koira ");
  EXPECT_EQ(grid.at(0, 9).fg, Color::DarkGray);  // not focused: no highlight
  EXPECT_FALSE(grid.at(3, 10).attrs & tui::kReversed);
  EXPECT_EQ(grid.at(3, 10).fg, Color::Default);    // the form
  // Column 10 is the blank just before "~>", so the arrow's colour covers that blank too.
  EXPECT_EQ(grid.at(10, 10).fg, Color::DarkGray);  // the arrow
  EXPECT_EQ(grid.at(14, 10).fg, Color::Cyan);      // the base
  EXPECT_EQ(cells(grid, 1, 24, 7), "│koira ");

  apply_action(state, FocusPane{Focus::Inflections});
  grid = draw(state, hit, 60, 14);
  EXPECT_EQ(grid.at(0, 9).fg, Color::Cyan);
  EXPECT_EQ(grid.at(0, 3).fg, Color::DarkGray);
  // Moving the focus swaps the border colours and the highlight between the two lists.
  EXPECT_TRUE(grid.at(3, 10).attrs & tui::kReversed);
  EXPECT_FALSE(grid.at(3, 4).attrs & tui::kReversed);
  EXPECT_EQ(cells(grid, 4, 0, 4), "│> k");  // the other list keeps its marker
}

}  // namespace
}  // namespace vlm::view
