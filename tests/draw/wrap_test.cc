/*
 * Checks how a prefixed text is wrapped into styled spans, and how the byte ranges of its links
 * become character columns on the wrapped lines. wrap_with_links returns each line with its own
 * list of ranges, while wrap_plain returns the lines alone. The underlined spans and the ranges
 * are separate outputs that must agree, so several tests pass their result to a shared helper that
 * compares the two.
 */
#include "core/view/wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"

namespace vlm::view {
namespace {

using lexicon::Link;
using tui::Span;
using tui::Style;

const Style kPlain{};
const Style kLinked = Style{}.with(tui::kUnderlined);

std::vector<std::string> texts(const std::vector<WrappedLine>& lines) {
  std::vector<std::string> out;
  for (const WrappedLine& w : lines) {
    std::string s;
    for (const Span& span : w.line.spans) s += span.text;
    out.push_back(s);
  }
  return out;
}

// The underlined spans of every line sit exactly at the columns of its
// LinkSpans, in order, never touching.
void expect_links_match_underlines(const std::vector<WrappedLine>& lines) {
  for (const WrappedLine& w : lines) {
    std::vector<std::pair<uint16_t, uint16_t>> underlined;
    // The column is counted again from the spans, prefix included and in characters, so the check
    // does not rely on the ranges it is testing.
    uint16_t column = 0;
    for (const Span& span : w.line.spans) {
      auto n = static_cast<uint16_t>(base::count_scalars(span.text));
      if (span.style.add & tui::kUnderlined) underlined.emplace_back(column, column + n);
      column += n;
    }
    ASSERT_EQ(underlined.size(), w.links.size());
    for (size_t i = 0; i < w.links.size(); ++i) {
      EXPECT_EQ(w.links[i].x_start, underlined[i].first);
      EXPECT_EQ(w.links[i].x_end, underlined[i].second);
      EXPECT_LT(w.links[i].x_start, w.links[i].x_end);
      if (i > 0) {
        // x_end is exclusive, so strictly less means at least one plain column between two runs.
        EXPECT_LT(w.links[i - 1].x_end, w.links[i].x_start);
      }
    }
  }
}

TEST(WrapTest, TextWithoutWordsGivesThePrefixAlone) {
  for (std::string_view text : {"", " \t  "}) {
    auto lines = wrap_with_links("- ", text, {}, kPlain, 40);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].line, (tui::Line{{{"- ", kPlain}}}));
    EXPECT_TRUE(lines[0].links.empty());
  }
}

TEST(WrapTest, OneSpaceBetweenWordsEachAPlainSpan) {
  // Blanks at either end vanish and the run in the middle becomes one space, which is a span of
  // its own.
  auto lines = wrap_with_links("- ", "  a \t b  ", {}, kPlain, 40);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].line,
            (tui::Line{{{"- ", kPlain}, {"a", kPlain}, {" ", kPlain}, {"b", kPlain}}}));
}

TEST(WrapTest, BreaksBeforeWordsWithAHangingIndent) {
  struct Case {
    std::string_view prefix, text;
    uint16_t width;
    std::vector<std::string> want;
  };
  // The width includes the prefix: "- ab cd" has 7 characters, so it fits in 7 and breaks at 6.
  // Continued lines are indented by the prefix's characters: "→ " is four bytes long but gives two
  // blanks.
  const Case cases[] = {
      {"- ", "ab cd", 7, {"- ab cd"}},                   // exactly the width
      {"- ", "ab cd", 6, {"- ab", "  cd"}},              // one more
      {"- ", "a b c", 0, {"- a", "  b", "  c"}},         // a word a line
      {"- ", "abcdefgh ij", 4, {"- abcdefgh", "  ij"}},  // the first word stays whole
      {"→ ", "aa bb", 4, {"→ aa", "  bb"}},              // indent by characters, not bytes
      {"", "aa bb", 3, {"aa", "bb"}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(texts(wrap_with_links(k.prefix, k.text, {}, kPlain, k.width)), k.want)
        << k.text << " at " << k.width;
  }
}

TEST(WrapTest, WrapPlainKeepsTheLines) {
  auto lines = wrap_plain("  ~> ", "one two", Style{tui::Color::DarkGray}, 8);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(
      lines[1],
      (tui::Line{{{"     ", Style{tui::Color::DarkGray}}, {"two", Style{tui::Color::DarkGray}}}}));
}

TEST(WrapTest, ConsecutiveWordsOfOneLinkFormOneRun) {
  // The range covers both words and the space between them, so the space is underlined too and the
  // run is a single span. The prefix moves 0 to 9 on to columns 2 to 11.
  const std::vector<Link> links{{"iso koira", 0, 9}};
  auto lines = wrap_with_links("- ", "iso koira juoksee", links, kPlain, 40);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(
      lines[0].line,
      (tui::Line{{{"- ", kPlain}, {"iso koira", kLinked}, {" ", kPlain}, {"juoksee", kPlain}}}));
  EXPECT_EQ(lines[0].links, (std::vector<LinkSpan>{{2, 11, "iso koira"}}));
}

TEST(WrapTest, NeighbouringLinks) {
  // Different targets: two runs with a plain gap; equal targets: one run.
  auto two = wrap_with_links("- ", "a b", std::vector<Link>{{"A", 0, 1}, {"B", 2, 3}}, kPlain, 40);
  EXPECT_EQ(two[0].links, (std::vector<LinkSpan>{{2, 3, "A"}, {4, 5, "B"}}));
  expect_links_match_underlines(two);
  auto one = wrap_with_links("- ", "a b", std::vector<Link>{{"T", 0, 1}, {"T", 2, 3}}, kPlain, 40);
  // The space lies in neither range, yet between two words with the same target it joins the run,
  // so the result is 2 to 5 and not two ranges.
  EXPECT_EQ(one[0].links, (std::vector<LinkSpan>{{2, 5, "T"}}));
  expect_links_match_underlines(one);
}

TEST(WrapTest, FirstLinkThatHoldsTheWordWins) {
  // Both ranges hold the word, so their order in the list decides.
  auto lines = wrap_with_links("", "a", std::vector<Link>{{"X", 0, 1}, {"Y", 0, 1}}, kPlain, 40);
  EXPECT_EQ(lines[0].links, (std::vector<LinkSpan>{{0, 1, "X"}}));
}

TEST(WrapTest, ALineBreakSplitsTheRun) {
  auto lines = wrap_with_links("- ", "aaa bbb", std::vector<Link>{{"ab", 0, 7}}, kPlain, 6);
  EXPECT_EQ(texts(lines), (std::vector<std::string>{"- aaa", "  bbb"}));
  // The target "ab" differs from the words on purpose: each piece must carry the link's target,
  // not the text it shows.
  EXPECT_EQ(lines[0].links, (std::vector<LinkSpan>{{2, 5, "ab"}}));
  EXPECT_EQ(lines[1].links, (std::vector<LinkSpan>{{2, 5, "ab"}}));
  expect_links_match_underlines(lines);
}

TEST(WrapTest, ColumnsCountCharacters) {
  // "ääni" is 6 bytes and 4 characters; "日本" draws four cells but counts two.
  const std::string text = "ääni 日本 koira";
  // The link's offsets are bytes: 6 for "ääni", 6 for "日本" and two spaces put "koira" at 14. On
  // one line the text would take 2 + 4 + 1 + 2 + 1 + 5 = 15 characters, so width 14 breaks before
  // "koira" and width 15 does not.
  auto lines = wrap_with_links("- ", text, std::vector<Link>{{"koira", 14, 19}}, kPlain, 14);
  EXPECT_EQ(texts(lines), (std::vector<std::string>{"- ääni 日本", "  koira"}));
  lines = wrap_with_links("- ", text, std::vector<Link>{{"koira", 14, 19}}, kPlain, 15);
  EXPECT_EQ(lines[0].links, (std::vector<LinkSpan>{{10, 15, "koira"}}));
  expect_links_match_underlines(lines);
}

TEST(WrapTest, EdgePunctuationOutsideTheLinkStaysPlain) {
  // The ranges leave out the punctuation at the phrase's ends.
  auto one =
      wrap_with_links("- ", "(koira), kissa", std::vector<Link>{{"koira", 1, 6}}, kPlain, 40);
  // The word "(koira)," is cut into three spans at the edges of the range. Bytes 1 to 6 become
  // columns 3 to 8 after the prefix.
  EXPECT_EQ(one[0].line, (tui::Line{{{"- ", kPlain},
                                     {"(", kPlain},
                                     {"koira", kLinked},
                                     {"),", kPlain},
                                     {" ", kPlain},
                                     {"kissa", kPlain}}}));
  EXPECT_EQ(one[0].links, (std::vector<LinkSpan>{{3, 8, "koira"}}));

  auto phrase =
      wrap_with_links("", "(iso koira).", std::vector<Link>{{"iso koira", 1, 10}}, kPlain, 40);
  // The opening bracket and the ")." stay outside, while the space inside the phrase belongs to
  // the run.
  EXPECT_EQ(phrase[0].links, (std::vector<LinkSpan>{{1, 10, "iso koira"}}));
  expect_links_match_underlines(phrase);

  // Equal targets across punctuation: two runs that do not touch.
  auto apart = wrap_with_links("", "koira, (koira)",
                               std::vector<Link>{{"koira", 0, 5}, {"koira", 8, 13}}, kPlain, 40);
  // The comma and the bracket are plain text between the two words, so here equal targets do not
  // merge as they do across a bare space.
  EXPECT_EQ(apart[0].links, (std::vector<LinkSpan>{{0, 5, "koira"}, {8, 13, "koira"}}));
  expect_links_match_underlines(apart);
  auto opened = wrap_with_links("", "iso (koira",
                                std::vector<Link>{{"koira", 0, 3}, {"koira", 5, 10}}, kPlain, 40);
  // One bracket before the second word is enough to keep the runs apart.
  EXPECT_EQ(opened[0].links, (std::vector<LinkSpan>{{0, 3, "koira"}, {5, 10, "koira"}}));
  expect_links_match_underlines(opened);
}

TEST(WrapTest, LinkStyleAddsUnderlineToTheBase) {
  const Style grey{tui::Color::DarkGray, 0, tui::kUnderlined};
  auto lines = wrap_with_links("", "a", std::vector<Link>{{"a", 0, 1}}, grey, 40);
  // The base removes the underline through its third field. A link must clear that bit as well as
  // add its own, or the style would ask for both. The empty prefix still takes span 0, so the word
  // is span 1.
  EXPECT_EQ(lines[0].line.spans[1].style, (Style{tui::Color::DarkGray, tui::kUnderlined, 0}));
}

}  // namespace
}  // namespace vlm::view
