/*
 * Checks how actions change the search state on the normal screen, in fullscreen and on the legal
 * screen. Each action goes through apply_action, and the tables compare a snapshot, View, taken by
 * view_of, so that a field changed by mistake shows up as well as a field left unchanged. Most
 * expected values depend on two rules: the scroll of the entry is kept while the shown word stays
 * the same, and the generation goes up by one for an action even when nothing visible changes. The
 * last tests cover the small helpers for scrolling and for cycling the documents.
 */
#include "core/view/state.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/view/search.h"
#include "tests/support/test_lexicon.h"

namespace vlm::view {
namespace {

// Builds a new lexicon on each call, so that table cases can start from their own stores. The
// caller owns it and keeps it alive next to the state built from it.
std::unique_ptr<testing::TestLexicon> small_lexicon() {
  return testing::make_test_lexicon(
      {
          {"kissa", {{"noun", {"cat", "a small koira"}}}},
          {"koira", {{"noun", {"dog"}}}},
          {"kuu", {{"noun", {"moon"}}}},
          {"kuusi", {{"noun", {"spruce"}}, {"numeral", {"six"}}}},
          {"talo", {{"noun", {"house"}}}},
      },
      {
          {"kissan", {"kissa"}},
          {"kuu", {"kuu"}},  // its own base: no row
          {"kuun", {"kuu", "kuusi"}},
          {"taloissa", {"talo"}},
      });
}

// The parts of the state that the actions change.
struct View {
  std::string query;
  std::array<uint64_t, 2> selected;
  Focus focus;
  std::optional<std::string> headword;
  bool fullscreen;
  uint16_t entry_scroll;
  std::optional<LegalScreen> legal;
  std::optional<std::string> kept;

  friend bool operator==(const View&, const View&) = default;
};

View view_of(const SearchState& s) {
  return {s.query,      s.selected,     s.focus,        s.headword,
          s.fullscreen, s.entry_scroll, s.legal_screen, s.last_headword};
}

// Lets gtest print a readable difference when two snapshots are unequal. The legal screen is
// folded into one number, document * 100 + scroll, with -1 for closed: document 1 scrolled by 3
// prints 103.
std::ostream& operator<<(std::ostream& out, const View& v) {
  return out << "query '" << v.query << "' selected " << v.selected[0] << "," << v.selected[1]
             << " focus " << int(v.focus) << " headword '" << v.headword.value_or("-")
             << "' fullscreen " << v.fullscreen << " scroll " << v.entry_scroll << " legal "
             << (v.legal ? int(v.legal->doc) * 100 + v.legal->scroll : -1) << " kept '"
             << v.kept.value_or("-") << "'";
}

class StateTest : public ::testing::Test {
 protected:
  void apply(Action action) { apply_action(state_, std::move(action)); }

  std::unique_ptr<testing::TestLexicon> lex_ = small_lexicon();
  SearchState state_{lex_->glosses, lex_->morphology, LayoutConfig{}};
};

TEST_F(StateTest, StartsEmpty) {
  EXPECT_EQ(view_of(state_), (View{"", {0, 0}, Focus::Matches, {}, false, 0, {}, {}}));
  EXPECT_TRUE(state_.matches.empty());
  EXPECT_TRUE(state_.inflections.empty());
  EXPECT_EQ(state_.generation, 0u);
}

TEST_F(StateTest, NormalTable) {
  constexpr auto M = Focus::Matches;
  constexpr auto I = Focus::Inflections;
  struct Case {
    const char* name;
    Action action;
    View want;
  };
  // From "kuu" with the second match selected and the entry scrolled by 2;
  // rows: kuun -> kuu, kuun -> kuusi.
  const Case cases[] = {
      // The first match of "kuus" is the shown word: the scroll stays.
      {"insert", InsertChar{U's'}, {"kuus", {0, 0}, M, "kuusi", false, 2, {}, {}}},
      {"backspace", Backspace{}, {"ku", {0, 0}, M, "kuu", false, 0, {}, {}}},
      {"down at the end", MoveSelection{1}, {"kuu", {1, 0}, M, "kuusi", false, 2, {}, {}}},
      {"up", MoveSelection{-1}, {"kuu", {0, 0}, M, "kuu", false, 0, {}, {}}},
      {"scroll down", ScrollEntry{1}, {"kuu", {1, 0}, M, "kuusi", false, 3, {}, {}}},
      {"scroll up", ScrollEntry{-1}, {"kuu", {1, 0}, M, "kuusi", false, 1, {}, {}}},
      {"enter", Enter{}, {"", {0, 0}, M, {}, false, 0, {}, "kuusi"}},
      {"tab", Tab{}, {"kuu", {1, 0}, I, "kuu", false, 0, {}, {}}},
      {"focus inflections", FocusPane{I}, {"kuu", {1, 0}, I, "kuu", false, 0, {}, {}}},
      {"focus matches", FocusPane{M}, {"kuu", {1, 0}, M, "kuusi", false, 2, {}, {}}},
      {"fullscreen", ToggleFullscreen{}, {"kuu", {1, 0}, M, "kuusi", true, 0, {}, {}}},
      {"select match", SelectMatch{0}, {"kuu", {0, 0}, M, "kuu", false, 0, {}, {}}},
      {"select same word", SelectInflection{1}, {"kuu", {1, 1}, I, "kuusi", false, 2, {}, {}}},
      {"select past the end", SelectInflection{2}, {"kuu", {1, 2}, I, {}, false, 2, {}, {}}},
      {"set query", SetQuery{"kissan"}, {"kissan", {0, 0}, M, "kissa", false, 0, {}, {}}},
      {"open legal", ToggleLegal{}, {"kuu", {1, 0}, M, "kuusi", false, 2, LegalScreen{}, {}}},
      {"escape", Escape{}, {"kuu", {1, 0}, M, "kuusi", false, 2, {}, {}}},
  };
  // Each case gets its own state, since an action leaves the state changed for the next one.
  for (const Case& c : cases) {
    auto lex = small_lexicon();
    SearchState state(lex->glosses, lex->morphology, {});
    apply_action(state, SetQuery{"kuu"});
    apply_action(state, MoveSelection{1});
    apply_action(state, ScrollEntry{2});
    // Guards the starting point: if the setup drifted, the expected values in the table would mean
    // nothing.
    ASSERT_EQ(view_of(state), (View{"kuu", {1, 0}, M, "kuusi", false, 2, {}, {}}));
    ASSERT_EQ(state.inflections.size(), 2u);
    const uint64_t generation = state.generation;

    apply_action(state, c.action);
    EXPECT_EQ(view_of(state), c.want) << c.name;
    // Holds also for "down at the end" and "escape", which change nothing in the view.
    EXPECT_EQ(state.generation, generation + 1) << c.name;
  }
}

TEST_F(StateTest, LegalTable) {
  struct Case {
    const char* name;
    Action action;
    std::optional<LegalScreen> want;
  };
  // Scroll comes first, then the document. Both differ from a newly opened screen, so an action
  // that reset either would be noticed.
  const LegalScreen open{3, LegalDoc::Privacy};
  const Case cases[] = {
      {"down", MoveSelection{1}, LegalScreen{4, LegalDoc::Privacy}},
      {"scroll up", ScrollEntry{-1}, LegalScreen{2, LegalDoc::Privacy}},
      {"tab", Tab{}, LegalScreen{0, LegalDoc::Sources}},
      {"close", ToggleLegal{}, std::nullopt},
      {"escape", Escape{}, std::nullopt},
      {"insert", InsertChar{U'a'}, open},
      {"backspace", Backspace{}, open},
      {"enter", Enter{}, open},
      {"focus", FocusPane{Focus::Inflections}, open},
      {"fullscreen", ToggleFullscreen{}, open},
      {"select match", SelectMatch{1}, open},
      {"select inflection", SelectInflection{0}, open},
      {"set query", SetQuery{"talo"}, open},
  };
  apply(SetQuery{"kuu"});
  apply(ScrollEntry{1});
  // One state serves all cases, because on the legal screen the rest of the view must not change.
  // Only the legal field is replaced in the loop.
  View before = view_of(state_);
  for (const Case& c : cases) {
    state_.legal_screen = open;
    const uint64_t generation = state_.generation;
    apply(c.action);
    EXPECT_EQ(state_.legal_screen, c.want) << c.name;
    EXPECT_EQ(state_.generation, generation + 1) << c.name;
    before.legal = c.want;
    EXPECT_EQ(view_of(state_), before) << c.name;
  }
}

TEST_F(StateTest, LegalScreenCyclesAndReturnsToTheSameScreen) {
  apply(SetQuery{"kuu"});
  const View before = view_of(state_);
  apply(ToggleLegal{});
  // The screen opens on License, so four steps visit the other three documents and come back to
  // it.
  for (LegalDoc doc : {LegalDoc::Privacy, LegalDoc::Sources, LegalDoc::Verify, LegalDoc::License}) {
    // Scrolls first, so that the 0 expected after Tab proves a reset.
    apply(ScrollEntry{1});
    apply(Tab{});
    EXPECT_EQ(state_.legal_screen, (LegalScreen{0, doc}));
  }
  apply(ToggleLegal{});
  EXPECT_EQ(view_of(state_), before);
}

TEST_F(StateTest, FullscreenIsLeftByTypingAndEnterOnly) {
  struct Case {
    Action action;
    bool fullscreen;
    uint16_t scroll;
  };
  // Typing "n" gives "kuun" and backspace gives "ku"; both still show "kuu", which on the normal
  // screen would keep the scroll. The 0 expected here comes from leaving fullscreen. Moving the
  // selection scrolls instead, 2 + 1 = 3 or 2 - 1 = 1, and does not touch the list.
  const Case cases[] = {
      {InsertChar{U'n'}, false, 0},
      {Backspace{}, false, 0},
      {Enter{}, false, 0},
      {MoveSelection{1}, true, 3},  // scrolls the entry; the list stays
      {MoveSelection{-1}, true, 1},
      {ScrollEntry{1}, true, 3},
      {SetQuery{"kuu"}, true, 2},  // same first word: scroll kept
      {SetQuery{"talo"}, true, 0},
      {Tab{}, true, 2},
      {ToggleFullscreen{}, false, 0},
  };
  for (const Case& c : cases) {
    auto lex = small_lexicon();
    SearchState state(lex->glosses, lex->morphology, {});
    apply_action(state, SetQuery{"kuu"});
    // Has to come before the scrolling, because switching fullscreen sets the scroll back to 0.
    apply_action(state, ToggleFullscreen{});
    apply_action(state, ScrollEntry{2});
    apply_action(state, c.action);
    EXPECT_EQ(state.fullscreen, c.fullscreen) << c.action.index();
    EXPECT_EQ(state.entry_scroll, c.scroll) << c.action.index();
    EXPECT_EQ(state.selected[0], 0u) << c.action.index();
  }
}

TEST_F(StateTest, EnterKeepsTheShownEntryUntilTheNextSearch) {
  apply(SetQuery{"kis"});
  ASSERT_EQ(state_.headword, "kissa");
  // Copied before Enter, which moves on to an empty state and leaves the old expansions only in
  // the kept fields.
  const auto expansions = state_.expansions;
  apply(Enter{});
  EXPECT_EQ(state_.last_headword, "kissa");
  EXPECT_EQ(state_.last_entry, lexicon::glosses_get(state_.glosses, "kissa"));
  EXPECT_EQ(state_.last_expansions, expansions);
  EXPECT_TRUE(state_.query.empty() && state_.matches.empty() && state_.inflections.empty());
  EXPECT_FALSE(state_.headword || state_.entry);
  EXPECT_TRUE(state_.expansions.empty() && state_.links.empty());
  // Emptying the query through Enter is not a failed search. Unlike a search on an empty query, it
  // also leaves the kept entry in place.
  EXPECT_FALSE(state_.no_results);

  apply(Enter{});  // no entry shown: the kept one stays
  EXPECT_EQ(state_.last_headword, "kissa");
  apply(Backspace{});  // a search on the empty query still drops it
  EXPECT_EQ(state_.last_headword, std::nullopt);
  EXPECT_EQ(state_.last_entry, std::nullopt);
  EXPECT_TRUE(state_.last_expansions.empty());
  EXPECT_FALSE(state_.no_results);
  EXPECT_TRUE(state_.matches.empty() && state_.inflections.empty());
}

TEST_F(StateTest, EnterOnAnInflectionRowSearchesItsBase) {
  apply(SetQuery{"kuun"});
  apply(SelectInflection{1});
  ASSERT_EQ(state_.focus, Focus::Inflections);
  apply(Enter{});
  // Enter on a row replaces the query by the base of that row and searches it, instead of clearing
  // the query as it does on the matches list.
  EXPECT_EQ(state_.query, "kuusi");
  EXPECT_EQ(state_.focus, Focus::Matches);
  EXPECT_EQ(state_.headword, "kuusi");

  apply(SetQuery{"kuun"});
  // "kuun" has two rows, so index 7 points at nothing, and Enter must not fall back to another row
  // or clear the query.
  apply(SelectInflection{7});
  apply(Enter{});  // names no row: nothing happens
  EXPECT_EQ(state_.query, "kuun");
  EXPECT_EQ(state_.focus, Focus::Inflections);
}

TEST_F(StateTest, SelectionStopsAtTheEndsAndSkipsEmptyLists) {
  apply(SetQuery{"ta"});  // one match, one row
  apply(MoveSelection{-1});
  EXPECT_EQ(state_.selected[0], 0u);
  apply(Tab{});
  apply(MoveSelection{1});
  // One row means that index 0 is both the first and the last, so moving either way stays there.
  EXPECT_EQ(state_.selected[1], 0u);
  EXPECT_EQ(state_.headword, "talo");

  apply(SetQuery{"xyz"});  // nothing found
  EXPECT_TRUE(state_.no_results);
  apply(MoveSelection{1});
  // Both lists are empty, so there is no last index to stop at and the selection must remain 0.
  EXPECT_EQ(state_.selected, (std::array<uint64_t, 2>{0, 0}));
  apply(Tab{});
  // Neither Tab nor a direct request may put the focus on an inflections list without rows.
  EXPECT_EQ(state_.focus, Focus::Matches);
  apply(FocusPane{Focus::Inflections});
  EXPECT_EQ(state_.focus, Focus::Matches);
}

TEST_F(StateTest, TabWithoutRowsDoesNotRecomputeTheEntry) {
  apply(SetQuery{"koi"});
  apply(ScrollEntry{4});
  ASSERT_TRUE(state_.inflections.empty());
  const lexicon::Link marker{"marker", 0, 1};  // a recomputation would drop it
  // front() exists because "koira" has one meaning and so one link list, empty until now.
  state_.links.front().push_back(marker);
  apply(Tab{});
  EXPECT_EQ(state_.focus, Focus::Matches);
  EXPECT_EQ(state_.links.front(), std::vector{marker});
  EXPECT_EQ(state_.entry_scroll, 4);
}

TEST_F(StateTest, BackspaceDropsOneCharacter) {
  // The query is "k" and two letters of two UTF-8 bytes each. Backspace has to remove both bytes
  // of the last one; removing a single byte would leave invalid UTF-8.
  apply(SetQuery{"k\xC3\xA4\xC3\xA4"});
  apply(Backspace{});
  EXPECT_EQ(state_.query, "k\xC3\xA4");
  // The code point U+00F6 is appended as its UTF-8 bytes C3 B6.
  apply(InsertChar{U'\u00F6'});
  EXPECT_EQ(state_.query, "k\xC3\xA4\xC3\xB6");
  apply(SetQuery{""});
  apply(Backspace{});
  EXPECT_EQ(state_.query, "");
}

TEST(ScrollTest, SaturatesAtBothEnds) {
  EXPECT_EQ(scroll_by(0, -1), 0);
  EXPECT_EQ(scroll_by(5, -1), 4);
  EXPECT_EQ(scroll_by(5, 1), 6);
  EXPECT_EQ(scroll_by(65535, 1), 65535);
  // The extreme steps rule out a plain 64-bit sum followed by a clamp: 3 + INT64_MAX would
  // overflow a signed integer, which is undefined in C++.
  EXPECT_EQ(scroll_by(3, INT64_MIN), 0);
  EXPECT_EQ(scroll_by(3, INT64_MAX), 65535);
}

TEST(ScrollTest, NextDocCycles) {
  EXPECT_EQ(next_doc(LegalDoc::License), LegalDoc::Privacy);
  EXPECT_EQ(next_doc(LegalDoc::Privacy), LegalDoc::Sources);
  EXPECT_EQ(next_doc(LegalDoc::Sources), LegalDoc::Verify);
  // Closes the ring that Tab walks on the legal screen.
  EXPECT_EQ(next_doc(LegalDoc::Verify), LegalDoc::License);
}

}  // namespace
}  // namespace vlm::view
