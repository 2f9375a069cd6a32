/*
 * Checks what a query puts into the search state: the prefix matches, the inflection rows, and the
 * word whose entry is shown. Tests set the query and call run_search, or change selection and
 * focus by hand and call update_entry or set_focus. The shown word comes from the selected item of
 * the focused list; on the matches list, with nothing selected there, the query is read as a
 * complete form. Entry, links and scroll are kept as long as that word stays the same, and several
 * tests rely on it.
 */
#include "core/view/search.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/test_lexicon.h"

namespace vlm::view {
namespace {

using lexicon::Link;

class SearchTest : public ::testing::Test {
 protected:
  void search(std::string query) {
    state_.query = std::move(query);
    run_search(state_);
  }

  // The word "koira" inside a meaning of "kissa" is there to produce a link. The form "kuu", equal
  // to its base, yields no row but can still be looked up as a complete form, and "kuun" has two
  // bases to give two rows.
  std::unique_ptr<testing::TestLexicon> lex_ = testing::make_test_lexicon(
      {
          {"kissa", {{"noun", {"cat", "a small koira"}}}},
          {"koira", {{"noun", {"dog"}}}},
          {"kuu", {{"noun", {"moon"}}}},
          {"kuusi", {{"noun", {"spruce"}}, {"numeral", {"six"}}}},
          {"talo", {{"noun", {"house"}}}},
      },
      {
          {"kissan", {"kissa"}},
          {"kuu", {"kuu"}},
          {"kuun", {"kuu", "kuusi"}},
          {"taloissa", {"talo"}},
      });
  SearchState state_{lex_->glosses, lex_->morphology, LayoutConfig{}};
};

TEST_F(SearchTest, EmptyQueryFindsNothingAndDropsTheKeptEntry) {
  // Filled by hand, so that the checks below see the search clear them.
  state_.last_headword = "kissa";
  state_.last_entry = format::Entry{};
  search("");
  EXPECT_TRUE(state_.matches.empty());
  EXPECT_TRUE(state_.inflections.empty());
  // An empty query is not a failed search, so the no-results flag stays off although both lists
  // are empty.
  EXPECT_FALSE(state_.no_results);
  EXPECT_EQ(state_.headword, std::nullopt);
  EXPECT_EQ(state_.last_headword, std::nullopt);
  EXPECT_EQ(state_.last_entry, std::nullopt);
}

TEST_F(SearchTest, ListsPrefixesAndShowsTheFirstMatch) {
  search("ku");
  EXPECT_EQ(state_.matches, (std::vector<lexicon::Match>{{"kuu"}, {"kuusi"}}));
  // "kuu" is its own base: only the differing pairs are rows.
  EXPECT_EQ(state_.inflections, (std::vector<InflectionRow>{{"kuun", "kuu"}, {"kuun", "kuusi"}}));
  EXPECT_FALSE(state_.no_results);
  EXPECT_EQ(state_.headword, "kuu");

  search("kissa");
  ASSERT_EQ(state_.headword, "kissa");
  ASSERT_TRUE(state_.entry);
  // One list per meaning line, in entry order.
  ASSERT_EQ(state_.links.size(), 2u);
  ASSERT_EQ(state_.expansions.size(), 2u);
  EXPECT_TRUE(state_.links[0].empty());
  // Byte offsets into "a small koira": the word starts at 8 and ends before 13.
  EXPECT_EQ(state_.links[1], (std::vector<Link>{{"koira", 8, 13}}));

  search("kuusi");
  EXPECT_EQ(state_.links.size(), 2u);  // one meaning in each of two senses
}

TEST_F(SearchTest, CompleteFormWithoutHeadwordShowsItsBase) {
  search("kissan");
  EXPECT_TRUE(state_.matches.empty());
  EXPECT_EQ(state_.inflections, (std::vector<InflectionRow>{{"kissan", "kissa"}}));
  EXPECT_EQ(state_.focus, Focus::Matches);
  // The focus stays on the empty matches list; the base is found because the query is itself a
  // complete form.
  EXPECT_EQ(state_.headword, "kissa");
  EXPECT_TRUE(state_.entry);
  EXPECT_FALSE(state_.no_results);
}

TEST_F(SearchTest, NothingOrOnlyIncompleteForms) {
  search("xyz");
  EXPECT_TRUE(state_.no_results);
  EXPECT_EQ(state_.headword, std::nullopt);

  search("taloi");
  EXPECT_EQ(state_.inflections, (std::vector<InflectionRow>{{"taloissa", "talo"}}));
  EXPECT_FALSE(state_.no_results);
  // "taloi" is only a prefix of "taloissa", so the row is listed but no word is shown until the
  // row is selected.
  EXPECT_EQ(state_.headword, std::nullopt);
  state_.selected[1] = 0;
  set_focus(state_, Focus::Inflections);
  EXPECT_EQ(state_.headword, "talo");
}

TEST_F(SearchTest, TheSameWordKeepsItsEntryAndScroll) {
  search("kis");
  state_.entry_scroll = 3;
  const Link marker{"marker", 0, 1};  // a recomputation would drop it
  // "cat" has no links, so list 0 is empty and the marker is its sole element for as long as
  // nothing is recomputed.
  state_.links[0].push_back(marker);
  search("kiss");
  EXPECT_EQ(state_.links[0], std::vector{marker});
  EXPECT_EQ(state_.entry_scroll, 3);

  // Selecting a row whose base is the shown word moves only the selection.
  state_.selected[1] = 0;
  set_focus(state_, Focus::Inflections);
  EXPECT_EQ(state_.focus, Focus::Inflections);
  EXPECT_EQ(state_.links[0], std::vector{marker});
  EXPECT_EQ(state_.entry_scroll, 3);

  search("ko");
  EXPECT_EQ(state_.headword, "koira");
  EXPECT_EQ(state_.links, (std::vector<std::vector<Link>>{{}}));
  EXPECT_EQ(state_.entry_scroll, 0);
}

TEST_F(SearchTest, SelectionPastTheEnd) {
  search("kuu");
  state_.focus = Focus::Inflections;
  // "kuu" gives two rows, so index 2 is the first one past the end. This list has no fallback,
  // unlike the matches list below.
  state_.selected[1] = 2;
  update_entry(state_);
  EXPECT_EQ(state_.headword, std::nullopt);
  EXPECT_TRUE(state_.expansions.empty() && state_.links.empty());

  // On the matches list it falls back to the query read as a form.
  state_.focus = Focus::Matches;
  state_.selected[0] = 9;
  update_entry(state_);
  EXPECT_EQ(state_.headword, "kuu");
}

TEST(SearchStoresTest, BasesWithoutEntries) {
  // Glosses and forms from two lexicons: "haukku" is a base word but no
  // headword, which a broken record would also give.
  auto glosses = testing::make_test_lexicon({{"koira", {{"noun", {"dog"}}}}}, {});
  auto forms =
      testing::make_test_lexicon({{"haukku", {{"noun", {"bark"}}}}, {"koira", {{"noun", {"dog"}}}}},
                                 {{"hauk", {"haukku"}}, {"koiran", {"haukku", "koira"}}});
  SearchState state(glosses->glosses, forms->morphology, {});

  state.query = "koiran";
  run_search(state);
  EXPECT_EQ(state.inflections.size(), 2u);
  // "haukku" comes first among the bases but has no entry in these glosses, so it is passed over.
  EXPECT_EQ(state.headword, "koira");  // the first base that has an entry

  state.query = "hauk";
  run_search(state);
  EXPECT_EQ(state.headword, "haukku");  // no base has one: the first
  EXPECT_EQ(state.entry, std::nullopt);
  EXPECT_TRUE(state.expansions.empty() && state.links.empty());
  state.entry_scroll = 3;
  update_entry(state);
  // Sameness is judged by the word and not by the presence of an entry, so the scroll survives
  // here too.
  EXPECT_EQ(state.entry_scroll, 3);
}

TEST(SearchLimitTest, KeepsAtMostAHundred) {
  std::vector<testing::TestWord> words{
      {"b1", {{"", {"one"}}}}, {"b2", {{"", {"two"}}}}, {"b3", {{"", {"three"}}}}};
  std::vector<testing::TestForm> forms;
  // Seven characters and the terminator; the longest name, "fx149", needs five. Zero padding makes
  // byte order equal to number order, so the 100th word is m099.
  char name[8];
  for (int i = 0; i < 150; ++i) {
    std::snprintf(name, sizeof name, "m%03d", i);
    words.push_back({name, {{"", {"word"}}}});
    std::snprintf(name, sizeof name, "fx%03d", i);
    forms.push_back({name, {"b1"}});
  }
  for (int i = 0; i < 34; ++i) {
    std::snprintf(name, sizeof name, "ax%02d", i);
    forms.push_back({name, {"b1", "b2", "b3"}});
  }
  auto lex = testing::make_test_lexicon(words, forms);
  SearchState state(lex->glosses, lex->morphology, {});

  state.query = "m";
  run_search(state);
  ASSERT_EQ(state.matches.size(), 100u);
  EXPECT_EQ(state.matches.back().word, "m099");

  state.query = "fx";  // at most 100 forms
  run_search(state);
  ASSERT_EQ(state.inflections.size(), 100u);
  EXPECT_EQ(state.inflections.back(), (InflectionRow{"fx099", "b1"}));

  state.query = "ax";  // 102 pairs: the cut falls inside the last form
  run_search(state);
  ASSERT_EQ(state.inflections.size(), 100u);
  // Three rows per form: index 98 is 32 * 3 + 2, the third base of ax32, and index 99 is the first
  // base of ax33. The limit thus counts rows here, not forms.
  EXPECT_EQ(state.inflections[98], (InflectionRow{"ax32", "b3"}));
  EXPECT_EQ(state.inflections[99], (InflectionRow{"ax33", "b1"}));
}

TEST(FormRowsTest, OnlyDifferingBasesByBytes) {
  EXPECT_TRUE(base_differs("Kuu", "kuu"));
  EXPECT_TRUE(base_differs("kuu", "kuun"));
  EXPECT_FALSE(base_differs("kuu", "kuu"));
  const lexicon::FormMatch match{"kuun", {"kuu", "kuun", "kuusi"}};
  // The middle base equals the form and is skipped; the others keep their order.
  EXPECT_EQ(form_rows(match), (std::vector<InflectionRow>{{"kuun", "kuu"}, {"kuun", "kuusi"}}));
}

}  // namespace
}  // namespace vlm::view
