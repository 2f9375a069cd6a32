#include "core/view/legal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utf8.h"

namespace vlm::view {
namespace {

using Lines = std::vector<std::string>;

TEST(WrapDocTest, Cases) {
  struct Case {
    std::string_view text;
    uint16_t width;
    Lines want;
  };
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
    EXPECT_GT(d.text.size(), 500u) << d.short_name;
    EXPECT_LT(d.text.size(), 3000u) << d.short_name;
    EXPECT_TRUE(base::is_valid_utf8(d.text)) << d.short_name;
  }
  EXPECT_EQ(legal_document(LegalDoc::Sources).title, "Attribution and Data Sources");
}

}  // namespace
}  // namespace vlm::view
