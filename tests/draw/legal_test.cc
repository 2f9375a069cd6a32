/*
 * Tests the wrapping of plain documents, the legal texts built into the program, and the bordered
 * box that shows one of them. draw_legal wraps the text to the inside of the box and lowers the
 * scroll in the caller's LegalScreen if it lies past the last full page. The drawing tests
 * therefore get their expected lines and limits from wrap_doc, at the box width less two border
 * columns.
 */
#include "core/view/legal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utf8.h"
#include "tui/grid.h"
#include "tui/grid_text.h"

namespace vlm::view {
namespace {

using Lines = std::vector<std::string>;

TEST(WrapDocTest, Cases) {
  struct Case {
    std::string_view text;
    uint16_t width;
    Lines want;
  };
  // Runs of blanks shrink to one space, but the leading indentation is kept and repeated on
  // continued lines. At width 10 an indentation of 2 leaves 8 columns, so the 20-letter word is
  // cut into 8, 8 and 4 letters, and "uv" still fits after the last piece.
  const Case cases[] = {
      {"", 10, {}},
      {"a   b\r\n   \n\nc\n", 10, {"a b", "", "", "c"}},
      {"one two three", 7, {"one two", "three"}},
      {"  one two three", 9, {"  one two", "  three"}},
      // The indentation would leave a single column: dropped.
      {"    abc def", 5, {"abc", "def"}},
      // A word longer than the line is cut, each piece under the indentation.
      {"  abcdefghijklmnopqrst uv w", 10, {"  abcdefgh", "  ijklmnop", "  qrst uv", "  w"}},
      {"x abcdefghij", 4, {"x", "abcd", "efgh", "ij"}},
      {"ääää", 2, {"ää", "ää"}},
      // Width 0 wraps as width 1.
      {"  ab c", 0, {"a", "b", "c"}},
      {"no newline at end", 80, {"no newline at end"}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(wrap_doc(k.text, k.width), k.want) << k.text << " at " << k.width;
  }
}

TEST(LegalTest, DocumentsAreCompiledIn) {
  for (LegalDoc doc : {LegalDoc::License, LegalDoc::Privacy, LegalDoc::Sources, LegalDoc::Verify}) {
    const LegalDocument& d = legal_document(doc);
    // Loose bounds that catch an empty or swollen text but let the wording change.
    EXPECT_GT(d.text.size(), 500u) << d.short_name;
    EXPECT_LT(d.text.size(), 3000u) << d.short_name;
    EXPECT_TRUE(base::is_valid_utf8(d.text)) << d.short_name;
  }
  EXPECT_EQ(legal_document(LegalDoc::Sources).title, "Attribution and Data Sources");
}

std::string rule(int n) {
  std::string s;
  while (n-- > 0) s += "─";
  return s;
}

std::string top_row(LegalDoc doc, uint16_t width) {
  tui::Grid grid(width, 4);
  // A fresh LegalScreen each time, because drawing may change its scroll.
  LegalScreen legal{0, doc};
  draw_legal(grid, legal, grid.area());
  return tui::row_text(grid, 0);
}

TEST(DrawLegalTest, TitleFitsTheAreaWidth) {
  const std::string full = " Privacy Policy  ·  Tab: next document  ·  Esc: close ";
  const std::string middle = " Privacy Policy  ·  Tab  ·  Esc ";
  // The full title has 54 characters and needs 56 columns with the corners; the middle one has 32
  // and needs 34. Below that the short name is used, and it is cut when even that is too long.
  EXPECT_EQ(top_row(LegalDoc::Privacy, 56), "┌" + full + "┐");
  EXPECT_EQ(top_row(LegalDoc::Privacy, 55), "┌" + middle + rule(21) + "┐");
  EXPECT_EQ(top_row(LegalDoc::Privacy, 34), "┌" + middle + "┐");
  EXPECT_EQ(top_row(LegalDoc::Privacy, 33), "┌ Privacy " + rule(22) + "┐");
  EXPECT_EQ(top_row(LegalDoc::Privacy, 8), "┌ Priva┐");
}

TEST(DrawLegalTest, ShowsTheWrappedTextAndStopsScrollingAtTheEnd) {
  const std::string_view text = legal_document(LegalDoc::Verify).text;
  const std::vector<std::string> lines = wrap_doc(text, 28);
  // The box below shows four lines, so the text needs more than that for the scroll checks to mean
  // anything.
  ASSERT_GT(lines.size(), 6u);
  auto inner_row = [](const tui::Grid& grid, uint16_t y) {
    std::string row = tui::row_text(grid, y);
    // Strip the side borders (three bytes each) and the trailing blanks.
    row = row.substr(3, row.size() - 6);
    // In a blank row the search finds nothing and returns npos; adding 1 wraps it to 0, which
    // gives an empty string.
    return row.substr(0, row.find_last_not_of(' ') + 1);
  };

  tui::Grid grid(30, 6);
  LegalScreen legal{0, LegalDoc::Verify};
  draw_legal(grid, legal, grid.area());
  EXPECT_EQ(inner_row(grid, 1), lines[0]);
  EXPECT_EQ(inner_row(grid, 4), lines[3]);
  EXPECT_EQ(tui::row_text(grid, 5), "└" + rule(28) + "┘");

  legal.scroll = 65535;
  tui::Grid end(30, 6);
  draw_legal(end, legal, end.area());
  EXPECT_EQ(legal.scroll, lines.size() - 4);
  EXPECT_EQ(inner_row(end, 4), lines.back());

  // A wider box wraps into fewer lines and lowers the scroll again.
  tui::Grid wide(60, 6);
  draw_legal(wide, legal, wide.area());
  // The scroll comes in at the narrow box's limit, which is past the end of the shorter wrapping.
  EXPECT_EQ(legal.scroll, wrap_doc(text, 58).size() - 4);

  // A box too small for any inside still draws, wrapping as at width 1.
  tui::Grid tiny(1, 1);
  legal.scroll = 65535;
  draw_legal(tiny, legal, tiny.area());
  // There are no inner rows to subtract, so the limit is the full line count.
  EXPECT_EQ(legal.scroll, wrap_doc(text, 1).size());
}

}  // namespace
}  // namespace vlm::view
