/*
 * Draws boxes, paragraphs and lists into small in-memory grids and compares the result with
 * pictures in text form. The rectangle arithmetic they build on is checked first. A picture shows
 * symbols only, so colours and attributes are read from single cells with at(). Most cases sit at
 * an edge: areas too small for their content, scrolling past the end, or a selection outside the
 * visible rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/box.h"
#include "tui/grid_text.h"
#include "tui/list.h"
#include "tui/paragraph.h"
#include "tui/rect.h"

namespace vlm::tui {
namespace {

// Gives each text a line with a single span in the empty style, so any style seen on the grid
// comes from the widget.
std::vector<Line> plain_lines(std::initializer_list<const char*> texts) {
  std::vector<Line> lines;
  for (const char* t : texts) lines.push_back(Line{{{t, {}}}});
  return lines;
}

TEST(RectTest, InnerAndSplit) {
  // One cell goes from each side: x and y grow by 1, width and height shrink by 2. A 2 by 2 area
  // keeps its moved origin with size zero, while a width of 1 cannot lose two cells and gives the
  // all-zero rectangle.
  EXPECT_EQ(inner({2, 3, 10, 4}), (ScreenRect{3, 4, 8, 2}));
  EXPECT_EQ(inner({2, 3, 1, 4}), ScreenRect{});
  EXPECT_EQ(inner({2, 3, 2, 2}), (ScreenRect{3, 4, 0, 0}));
  RowSplit s = split_rows({1, 2, 9, 10}, 3);
  EXPECT_EQ(s.top, (ScreenRect{1, 2, 9, 3}));
  EXPECT_EQ(s.rest, (ScreenRect{1, 5, 9, 7}));
  // Only two rows exist where three are asked for, so top takes both and rest starts below them at
  // row 4 with height 0.
  s = split_rows({1, 2, 9, 2}, 3);
  EXPECT_EQ(s.top, (ScreenRect{1, 2, 9, 2}));
  EXPECT_EQ(s.rest, (ScreenRect{1, 4, 9, 0}));
  // 65530 + 10 would pass the 16-bit limit, so right() stops at 65535. The right edge is
  // exclusive, which makes 65534 the last column inside.
  ScreenRect far{65530, 0, 10, 1};
  EXPECT_EQ(far.right(), 65535);
  EXPECT_TRUE(far.contains(65534, 0));
  EXPECT_FALSE(far.contains(65535, 0));
}

TEST(BoxTest, BordersTitleAndStyles) {
  Grid g(12, 4);
  // After the title come the title style, the border style and the style of the whole area. They
  // are layered: a title cell ends up cyan from the border, dim from the area and bold from its
  // own style.
  Box box{" hae ", Style{}.with(kBold), Style{}.with_fg(Color::Cyan), Style{}.with(kDim)};
  render_box(g, {1, 0, 10, 3}, box);
  EXPECT_EQ(grid_text(g),
            " ┌ hae ───┐ \n"
            " │        │ \n"
            " └────────┘ \n"
            "            ");
  EXPECT_EQ(g.at(1, 0).fg, Color::Cyan);
  EXPECT_EQ(g.at(1, 0).attrs, kDim);
  EXPECT_EQ(g.at(3, 0).fg, Color::Cyan);  // the title lies on the border
  EXPECT_EQ(g.at(3, 0).attrs, kDim | kBold);
  EXPECT_EQ(g.at(5, 1).fg, Color::Default);
  EXPECT_EQ(g.at(5, 1).attrs, kDim);
  EXPECT_EQ(g.at(0, 0).attrs, kNone);
}

TEST(BoxTest, LongTitleStopsBeforeTheCorner) {
  Grid g(8, 2);
  // Eight columns less two corners leave six cells, which hold the leading space and "match".
  render_box(g, g.area(), Box{" matches (type) ", {}, {}, {}});
  EXPECT_EQ(grid_text(g), "┌ match┐\n└──────┘");
}

// When edges collide, the right one wins over the left and the bottom one over the top, so a
// single cell shows the bottom right corner. The last area reaches past the grid and only its top
// left corner is visible.
TEST(BoxTest, DegenerateSizesDrawWhatFits) {
  struct Case {
    ScreenRect area;
    std::string picture;
  } cases[] = {
      {{0, 0, 1, 3}, "┐  \n│  \n┘  "}, {{0, 0, 3, 1}, "└t┘\n   \n   "},
      {{0, 0, 2, 2}, "┌┐ \n└┘ \n   "}, {{0, 0, 1, 1}, "┘  \n   \n   "},
      {{0, 0, 0, 3}, "   \n   \n   "}, {{2, 2, 5, 5}, "   \n   \n  ┌"},
  };
  for (const Case& c : cases) {
    Grid g(3, 3);
    render_box(g, c.area, Box{"title", {}, {}, {}});
    EXPECT_EQ(grid_text(g), c.picture);
  }
}

TEST(ParagraphTest, ScrollsAndClips) {
  std::vector<Line> lines = plain_lines({"yksi", "kaksi kolme", "neljä"});
  lines[1].spans.push_back({"!", Style{}.with_fg(Color::Yellow)});
  Grid g(6, 3);
  // Skips one line and two columns: "kaksi kolme!" starts at its third letter and is cut to four
  // cells. The yellow mark lies beyond them.
  render_paragraph(g, {1, 0, 4, 2}, Paragraph{lines, Style{}.with(kBold), 1, 2});
  EXPECT_EQ(grid_text(g),
            " ksi  \n"
            " ljä  \n"
            "      ");
  EXPECT_EQ(g.at(1, 0).attrs, kBold);
  EXPECT_EQ(g.at(4, 1).attrs, kBold);  // the base style covers the whole area
  EXPECT_EQ(g.at(5, 0).attrs, kNone);
  // A scroll past the end draws nothing but the style.
  Grid h(3, 1);
  render_paragraph(h, h.area(), Paragraph{lines, {}, 5, 0});
  EXPECT_EQ(grid_text(h), "   ");
}

TEST(ParagraphTest, SpanStylesPatchTheBase) {
  std::vector<Line> lines{Line{{{"a", Style{}.with_fg(Color::Cyan).without(kBold)}, {"b", {}}}}};
  Grid g(3, 1);
  // A span style changes only what it names: "a" replaces the colour and removes bold, while the
  // empty style of "b" leaves the base as it is.
  render_paragraph(g, g.area(), Paragraph{lines, Style{}.with_fg(Color::Red).with(kBold)});
  EXPECT_EQ(g.at(0, 0).fg, Color::Cyan);
  EXPECT_EQ(g.at(0, 0).attrs, kNone);
  EXPECT_EQ(g.at(1, 0).fg, Color::Red);
  EXPECT_EQ(g.at(1, 0).attrs, kBold);
}

// Without a selection there is no marker column. With one, the offset moves just far enough to
// show it: item 4 in three rows needs 4 - 3 + 1 = 2, and an offset of 3 drops to 1 for item 1.
// Selection 99 is taken as the last item, 5, which gives offset 3.
TEST(ListTest, MarkerHighlightAndWindow) {
  std::vector<Line> items = plain_lines({"a0", "a1", "a2", "a3", "a4", "a5"});
  const Style reversed = Style{}.with(kReversed);
  struct Case {
    std::optional<size_t> selected;
    size_t offset;
    size_t used;
    std::string picture;
  } cases[] = {
      {std::nullopt, 0, 0, "a0   \na1   \na2   "},
      {std::nullopt, 4, 4, "a4   \na5   \n     "},
      {0, 0, 0, "> a0 \n  a1 \n  a2 "},
      {4, 0, 2, "  a2 \n  a3 \n> a4 "},
      {1, 3, 1, "> a1 \n  a2 \n  a3 "},
      {99, 0, 3, "  a3 \n  a4 \n> a5 "},
  };
  for (const Case& c : cases) {
    Grid g(5, 3);
    // The return value is the offset really used, which may differ from the one passed in.
    EXPECT_EQ(render_list(g, g.area(), items, {c.selected, c.offset}, reversed), c.used);
    EXPECT_EQ(grid_text(g), c.picture);
  }
  Grid g(5, 3);
  render_list(g, g.area(), items, {4, 0}, reversed);
  // The highlight fills the row to its full width, including the marker and the blank after the
  // text.
  for (uint16_t x = 0; x < 5; ++x) {
    EXPECT_EQ(g.at(x, 2).attrs, kReversed) << x;
    EXPECT_EQ(g.at(x, 1).attrs, kNone) << x;
  }
}

TEST(ListTest, SelectionThirtyInTenRows) {
  std::vector<Line> items;
  for (int i = 0; i < 40; ++i) items.push_back(Line{{{std::to_string(i), {}}}});
  Grid g(6, 10);
  // The selected item lands on the bottom row: 30 - 10 + 1 = 21.
  EXPECT_EQ(render_list(g, g.area(), items, {30, 0}, {}), 21u);
  EXPECT_EQ(row_text(g, 0), "  21  ");
  EXPECT_EQ(row_text(g, 9), "> 30  ");
}

TEST(ListTest, EmptyAndDegenerateLists) {
  Grid g(4, 2);
  // A selection in an empty list has no row to mark, so not even the highlight style is drawn.
  EXPECT_EQ(render_list(g, g.area(), {}, {0, 0}, Style{}.with(kReversed)), 0u);
  EXPECT_EQ(grid_text(g), "    \n    ");
  EXPECT_EQ(g.at(0, 0).attrs, kNone);
  std::vector<Line> items = plain_lines({"pitkä rivi"});
  render_list(g, {0, 0, 1, 2}, items, {0, 0}, {});  // narrower than the marker
  EXPECT_EQ(grid_text(g), ">   \n    ");
  render_list(g, {0, 0, 4, 0}, items, {0, 0}, {});
}

}  // namespace
}  // namespace vlm::tui
