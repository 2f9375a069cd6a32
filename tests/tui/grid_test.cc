#include "tui/grid.h"

#include <gtest/gtest.h>

#include "tui/cell_width.h"
#include "tui/grid_text.h"

namespace vlm::tui {
namespace {

TEST(CellWidthTest, WideNarrowAndZeroWidth) {
  struct Case {
    char32_t c;
    int width;
  } cases[] = {
      {U'a', 1},    {U'ä', 1},   {0x00AD, 1},  // soft hyphen
      {0x0301, 0},  {0x20DD, 0}, {0x200B, 0}, {0x200D, 0}, {0xFE0F, 0},
      {0x1160, 0},  {0x1100, 2}, {U'日', 2},  {0xFF21, 2},  // fullwidth A
      {0x1F600, 2}, {0xAC00, 2}, {U'·', 1},   {0xFFFD, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(cell_width(c.c), c.width) << std::hex << uint32_t(c.c);
  EXPECT_EQ(text_cells("a日\u0301\x1b"), 4u);
}

TEST(GridTest, ClipsAtTheRightEdgeAndOutside) {
  Grid g(6, 2);
  EXPECT_EQ(g.put_text(1, 0, "koirat", {}, 4), 4);
  EXPECT_EQ(g.put_text(3, 1, "kissa", {}, 100), 6);
  EXPECT_EQ(g.put_text(9, 0, "x", {}, 100), 9);
  EXPECT_EQ(g.put_text(0, 7, "x", {}, 100), 0);
  EXPECT_EQ(grid_text(g), " koi  \n   kis");
}

TEST(GridTest, ControlCharactersShowAsReplacement) {
  Grid g(8, 1);
  // ESC [ 2 J, a C1 CSI (U+009B), DEL, a tab and invalid UTF-8.
  g.put_text(0, 0, "\x1b[2J\xC2\x9B\x7F\t\xFF", {}, 8);
  EXPECT_EQ(row_text(g, 0), "\uFFFD[2J\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST(GridTest, WideAndZeroWidthCharacters) {
  Grid g(6, 3);
  EXPECT_EQ(g.put_text(0, 0, "日本x", {}, 6), 5);
  EXPECT_TRUE(g.at(1, 0).continuation());
  EXPECT_EQ(g.at(4, 0).symbol, "x");
  // A wide character that would pass the edge is left out.
  EXPECT_EQ(g.put_text(0, 1, "ab日c", {}, 3), 2);
  // A combining acute joins the cell before it; one at the start is dropped.
  g.put_text(0, 2, "\u0301e\u0301!", {}, 6);
  EXPECT_EQ(g.at(0, 2).symbol, "e\u0301");
  EXPECT_EQ(g.at(1, 2).symbol, "!");
  EXPECT_EQ(grid_text(g), "日本x \nab    \ne\u0301!    ");
}

TEST(GridTest, OverwritingHalfAWideCharacterBlanksTheOtherHalf) {
  Grid g(4, 1);
  g.put_text(0, 0, "日本", {}, 4);
  g.put_text(1, 0, "a", {}, 4);  // the continuation of 日
  g.put_text(2, 0, "b", {}, 4);  // the lead of 本
  EXPECT_EQ(row_text(g, 0), " ab ");
  EXPECT_FALSE(g.at(3, 0).continuation());
}

TEST(GridTest, StylesPatchWhatLiesBeneath) {
  Grid g(3, 1);
  g.patch_style(g.area(), Style{}.with_fg(Color::Cyan).with(kBold));
  g.put_text(0, 0, "ab", Style{}.with(kUnderlined).without(kBold), 3);
  EXPECT_EQ(g.at(0, 0).fg, Color::Cyan);
  EXPECT_EQ(g.at(0, 0).attrs, kUnderlined);
  EXPECT_EQ(g.at(2, 0).attrs, kBold);
}

TEST(GridTest, LineSkipsCellsAndCutsWideCharacters) {
  Grid g(5, 2);
  Line line{{{"ab", Style{}.with_fg(Color::Red)}, {"日c", {}}}};
  g.put_line(0, 0, line, Style{}.with(kDim), 5, 1);
  EXPECT_EQ(row_text(g, 0), "b日c ");
  EXPECT_EQ(g.at(0, 0).fg, Color::Red);
  EXPECT_EQ(g.at(1, 0).fg, Color::Default);
  EXPECT_EQ(g.at(3, 0).attrs, kDim);
  g.put_line(0, 1, line, {}, 5, 3);  // the skip cuts 日 in half
  EXPECT_EQ(row_text(g, 1), " c   ");
}

}  // namespace
}  // namespace vlm::tui
