/*
 * Pins how a dictionary entry becomes styled display lines, with a list of link column ranges for
 * each line. The tests up to the last one call build_entry_lines or expansion_block with hand-made
 * entries, expansions and links, flatten the result to text, and then look at the styles or links
 * of chosen lines. The last test goes through entry_lines with a SearchState, to check whether the
 * current entry, the kept one or a placeholder is shown.
 */
#include "core/view/entry_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vlm::view {
namespace {

using format::Entry;
using lexicon::Expansion;
using lexicon::Link;
using tui::Color;
using tui::Style;

const Style kGrey{Color::DarkGray};

// Joins the span texts, so a test can compare wording without depending on where the spans are
// split or how they are styled.
std::string text_of(const tui::Line& line) {
  std::string s;
  for (const tui::Span& span : line.spans) s += span.text;
  return s;
}

std::vector<std::string> texts(const EntryLines& out) {
  std::vector<std::string> v;
  for (const tui::Line& line : out.lines) v.push_back(text_of(line));
  return v;
}

// Every line of an entry has its own LinkSpan list.
void expect_one_list_per_line(const EntryLines& out) {
  // Equal sizes let links[i] be read as the links of lines[i]. The one-line placeholders are
  // outside this rule: they come with no lists at all.
  EXPECT_EQ(out.links.size(), out.lines.size());
}

TEST(EntryLinesTest, SensesWithTheirSeparatorsAndPosLines) {
  const Entry entry{{"noun", {"dog"}}, {"verb", {"to hound", "to chase"}}, {"adj", {}}};
  // Width 40 leaves each meaning on one line. A blank line stands between senses but not after the
  // last, and a sense without meanings still shows its part of speech.
  EntryLines out = build_entry_lines("koira", entry, {}, {}, false, 40);
  EXPECT_EQ(texts(out), (std::vector<std::string>{"koira", "", "(noun)", "- dog", "", "(verb)",
                                                  "- to hound", "- to chase", "", "(adj)"}));
  expect_one_list_per_line(out);
  EXPECT_EQ(out.lines[0], (tui::Line{{{"koira", Style{Color::Cyan, tui::kBold}}}}));
  EXPECT_TRUE(out.lines[1].spans.empty());
  EXPECT_EQ(out.lines[2], (tui::Line{{{"(noun)", Style{Color::Yellow}}}}));
  // Span 0 is the "- " prefix, so the meaning's own words start at span 1.
  EXPECT_EQ(out.lines[3].spans[1].style, Style{});
}

TEST(EntryLinesTest, SmallEntries) {
  // An empty part of speech gets no line, while an empty meaning still shows its bare prefix. An
  // entry without senses keeps the headword and the blank line below it.
  EXPECT_EQ(texts(build_entry_lines("a", Entry{{"", {""}}}, {}, {}, false, 40)),
            (std::vector<std::string>{"a", "", "- "}));
  EntryLines empty = build_entry_lines("a", Entry{}, {}, {}, false, 40);
  EXPECT_EQ(texts(empty), (std::vector<std::string>{"a", ""}));
  expect_one_list_per_line(empty);
  // Headword and part-of-speech lines are never wrapped.
  EXPECT_EQ(texts(build_entry_lines("a b c", Entry{{"x y", {}}}, {}, {}, false, 0)),
            (std::vector<std::string>{"a b c", "", "(x y)"}));
}

TEST(EntryLinesTest, LinksGoToTheirMeaningLines) {
  // One link list for the first of three meaning lines: the rest have none.
  const Entry entry{{"noun", {"big dog"}}, {"verb", {"dog", "dog"}}};
  // The outer index counts meanings across all senses, and the offsets are bytes within the
  // meaning: "dog" is 4 to 7 of "big dog".
  const std::vector<std::vector<Link>> links{{{"dog", 4, 7}}};
  EntryLines out = build_entry_lines("koira", entry, {}, links, false, 40);
  expect_one_list_per_line(out);
  EXPECT_EQ(out.links[3], (std::vector<LinkSpan>{{6, 9, "dog"}}));
  for (size_t i = 0; i < out.links.size(); ++i) {
    if (i != 3) {
      EXPECT_TRUE(out.links[i].empty()) << i;
    }
  }
  // A wrapped meaning line: one list per wrapped line.
  out = build_entry_lines("koira", Entry{{"", {"big dog"}}}, {}, links, false, 5);
  EXPECT_EQ(texts(out), (std::vector<std::string>{"koira", "", "- big", "  dog"}));
  // On its own line "dog" starts right after the two-column indent, whatever its offset in the
  // meaning was.
  EXPECT_EQ(out.links[3], (std::vector<LinkSpan>{{2, 5, "dog"}}));
}

// The base comes before the nested lists here, the reverse of the order in Expansion, because more
// callers give a base than nested lists.
Expansion expansion(std::string phrase, Entry entry, std::optional<std::string> base = {},
                    std::vector<std::vector<Expansion>> nested = {}) {
  return Expansion{std::move(phrase), std::move(entry), std::move(nested), std::move(base)};
}

TEST(EntryLinesTest, ExpansionsNestInSenseOrder) {
  const Expansion inner = expansion("q", Entry{{"verb", {"n1"}}}, "r");
  // The nested lists are indexed by meaning across the senses: m1 carries inner and m2 has none,
  // so q's block must appear between the lines of m1 and m2.
  const Expansion outer = expansion("p", Entry{{"noun", {"m1"}}, {"", {"m2"}}}, {}, {{inner}, {}});
  const std::vector<std::vector<Expansion>> expansions{{outer}};
  for (bool dimmed : {false, true}) {
    EntryLines out = build_entry_lines("w", Entry{{"", {"p"}}}, expansions, {}, dimmed, 40);
    EXPECT_EQ(texts(out), (std::vector<std::string>{"w", "", "- p", "  ~> p (noun)", "      - m1",
                                                    "       ~> q -> r (verb)", "          - n1",
                                                    "      - m2"}));
    expect_one_list_per_line(out);
    for (size_t i = 3; i < out.lines.size(); ++i) {
      bool second_level = i == 5 || i == 6;
      Style want = second_level && !dimmed ? kGrey.with(tui::kDim) : kGrey;
      for (const tui::Span& span : out.lines[i].spans) EXPECT_EQ(span.style, want) << i;
      EXPECT_TRUE(out.links[i].empty());
    }
  }
}

TEST(EntryLinesTest, ExpansionLabels) {
  struct Case {
    Expansion e;
    std::string want;
  };
  const Case cases[] = {
      {expansion("p", Entry{{"noun", {}}}), "  ~> p (noun)"},
      {expansion("p", Entry{{"noun", {}}}, "b"), "   ~> p -> b (noun)"},
      // Only the first sense's part of speech counts.
      {expansion("p", Entry{{"", {}}, {"verb", {}}}), "  ~> p"},
  };
  for (const Case& k : cases) {
    std::vector<tui::Line> lines;
    std::vector<std::vector<LinkSpan>> links;
    // The 1 is the nesting level. Level 1 indents the label by 2 columns and level 2 by 6, and a
    // base adds one column more.
    expansion_block(lines, links, k.e, 1, false, 40);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(text_of(lines[0]), k.want);
  }
  // A label wraps under the width of its prefix.
  std::vector<tui::Line> lines;
  std::vector<std::vector<LinkSpan>> links;
  // Width 0 puts each word on its own line. At level 2 the arrow starts at column 6 and the phrase
  // at 9, so "(noun)" hangs at 9; the meaning's dash is at 10 and its second word at 12.
  expansion_block(lines, links, expansion("p", Entry{{"noun", {"a b"}}}), 2, false, 0);
  std::vector<std::string> got;
  for (const tui::Line& l : lines) got.push_back(text_of(l));
  EXPECT_EQ(got, (std::vector<std::string>{"      ~> p", "         (noun)", "          - a",
                                           "            b"}));
  EXPECT_EQ(links.size(), lines.size());
}

TEST(EntryLinesTest, DimmedEntryIsGreyThroughout) {
  const Entry entry{{"noun", {"dog"}}};
  EntryLines out = build_entry_lines("koira", entry, {}, {}, true, 40);
  // Dimming replaces the headword's cyan and bold instead of adding to them.
  EXPECT_EQ(out.lines[0], (tui::Line{{{"koira", kGrey}}}));
  EXPECT_EQ(out.lines[2], (tui::Line{{{"(noun)", kGrey}}}));
  for (const tui::Span& span : out.lines[3].spans) EXPECT_EQ(span.style, kGrey);
}

TEST(EntryLinesTest, StateChoosesTheEntryOrAPlaceholder) {
  SearchState state(lexicon::Glosses{}, lexicon::Morphology{}, {});
  // Insists on one line without link lists, so a real entry in its place fails here. EXPECT_EQ
  // does not stop the test, hence the fallback for an empty result.
  auto placeholder = [&] {
    EntryLines out = entry_lines(state, 40);
    EXPECT_EQ(out.lines.size(), 1u);
    EXPECT_TRUE(out.links.empty());
    return out.lines.empty() ? tui::Line{} : out.lines[0];
  };
  EXPECT_EQ(placeholder(), (tui::Line{{{"(type to search, Tab to switch)", kGrey}}}));
  state.query = "x";
  state.inflections = {{"xa", "x"}};  // rows of the inflections list do not count
  EXPECT_EQ(text_of(placeholder()), "(no matches)");
  state.matches = {{"xy"}};
  state.headword = "xy";  // a word without an entry
  EXPECT_EQ(text_of(placeholder()), "(no entry)");

  // The kept entry shows dimmed, and only with both its parts.
  state.last_entry = Entry{{"noun", {"cat"}}};
  EXPECT_EQ(text_of(placeholder()), "(no entry)");
  state.last_headword = "kissa";
  state.last_expansions = {{expansion("p", Entry{{"", {"m"}}})}};
  // The headword is still "xy", yet the kept lines are headed by last_headword, so the dimmed
  // meanings stay under the word they belong to.
  EntryLines kept = entry_lines(state, 40);
  EXPECT_EQ(texts(kept),
            (std::vector<std::string>{"kissa", "", "(noun)", "- cat", "  ~> p", "      - m"}));
  EXPECT_EQ(kept.lines[0].spans[0].style, kGrey);

  // A shown entry wins over the kept one.
  state.entry = Entry{{"noun", {"big dog"}}};
  state.links = {{{"dog", 4, 7}}};
  // The kept fields are still set. The result must use the current headword and links and show
  // nothing of last_expansions.
  EntryLines shown = entry_lines(state, 40);
  EXPECT_EQ(texts(shown), (std::vector<std::string>{"xy", "", "(noun)", "- big dog"}));
  EXPECT_EQ(shown.links[3], (std::vector<LinkSpan>{{6, 9, "dog"}}));
}

}  // namespace
}  // namespace vlm::view
