#include "core/lexicon/expand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/test_lexicon.h"

namespace vlm::lexicon {
namespace {

using testing::TestForm;
using testing::TestWord;

TestWord word(std::string headword, std::vector<std::string> meanings) {
  return {std::move(headword), {{"noun", std::move(meanings)}}};
}

// "phrase>base{sense 1 list|sense 2 list}"; no braces when `nested` is empty.
std::string show(const std::vector<Expansion>& list);
std::string show(const Expansion& e) {
  std::string out = e.phrase;
  if (e.base) out += ">" + *e.base;
  if (e.nested.empty()) return out;
  out += "{";
  for (size_t i = 0; i < e.nested.size(); ++i) out += (i ? "|" : "") + show(e.nested[i]);
  return out + "}";
}
std::string show(const std::vector<Expansion>& list) {
  std::string out;
  for (const Expansion& e : list) out += (out.empty() ? "" : " ") + show(e);
  return out;
}

std::string show(const std::vector<Link>& links) {
  std::string out;
  for (const Link& l : links) {
    out += (out.empty() ? "" : " ") + l.target + "@" + std::to_string(l.start) + "-" +
           std::to_string(l.end);
  }
  return out;
}

// One lexicon for the single-line cases; every meaning is a lone word that
// is no headword, so the first-level nested lists stay empty.
const testing::TestLexicon& line_lexicon() {
  static const auto lex = testing::make_test_lexicon(
      {
          word("dog", {"dog-1"}),
          word("big", {"big-1"}),
          word("big dog", {"big-dog-1"}),
          word("saw", {"saw-1"}),
          word("see", {"see-1"}),
          word("go", {"go-1"}),
          word("\u00F6ljy", {"oil-1"}),
          word("\u00E4", {"one-character-1"}),
          word("rock 'n' roll", {"music-1"}),
          {"no way", {}},
          {"ab", {}},
          word("cd", {"cd-1"}),
          word("way", {"way-1"}),
      },
      {
          TestForm{"saw", {"saw", "see"}},  // the base equal to the form is passed over
          TestForm{"went", {"go"}},
          TestForm{"no way", {"ab", "cd"}},
          TestForm{"gone", {"go", "see", "way"}},
      });
  return *lex;
}

TEST(ExpandTest, Candidates) {
  const auto& lex = line_lexicon();
  std::vector<Candidate> got = candidates(lex.glosses, lex.morphology, "saw");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].base, std::nullopt);
  EXPECT_EQ(got[0].entry[0].meanings[0], "saw-1");
  EXPECT_EQ(got[1].base, "see");
  EXPECT_EQ(got[1].entry[0].meanings[0], "see-1");

  // Entries without senses are candidates too.
  got = candidates(lex.glosses, lex.morphology, "no way");
  ASSERT_EQ(got.size(), 3u);
  EXPECT_TRUE(got[0].entry.empty());
  EXPECT_EQ(got[1].base, "ab");
  EXPECT_TRUE(got[1].entry.empty());
  EXPECT_EQ(got[2].base, "cd");

  EXPECT_TRUE(candidates(lex.glosses, lex.morphology, "Dog").empty());
  EXPECT_TRUE(candidates(lex.glosses, lex.morphology, "").empty());
}

struct LineCase {
  std::string_view headword;  // the seen set holds only this
  std::string_view line;
  std::string_view expansions;
  std::string_view links;
};

TEST(ExpandTest, Lines) {
  const LineCase cases[] = {
      {"x", "", "", ""},
      {"x", " \t\u3000", "", ""},
      {"x", "( . )", "", ""},
      // A headword that is also an inflected form: its own entry first.
      {"x", "Saw.", "saw{} saw>see{}", "saw@0-3"},
      // Capitals are looked up in lower case; ranges cover the line's text
      // without the edge punctuation.
      {"x", "The Big Dog went (\u00D6ljy).", "big dog{} went>go{} \u00F6ljy{}",
       "big dog@4-11 go@12-16 \u00F6ljy@18-23"},
      // Inner punctuation lies inside a range of several words.
      {"x", "(rock 'n' roll).", "rock 'n' roll{}", "rock 'n' roll@1-14"},
      // The floor counts characters: the two-byte headword alone is too short.
      {"x", "\u00E4, \u00F6ljy", "\u00F6ljy{}", "\u00F6ljy@4-9"},
      // Three expansions per line; the links go on.
      {"x", "dog big go see \u00F6ljy", "dog{} big{} go{}",
       "dog@0-3 big@4-7 go@8-10 see@11-14 \u00F6ljy@15-20"},
      // The first candidate takes the third slot, so the second is passed over.
      {"x", "dog big saw", "dog{} big{} saw{}", "dog@0-3 big@4-7 saw@8-11"},
      // Only the third candidate has senses: the window is taken without an
      // expansion (so "way" is not tried), and links to the third.
      {"x", "no way", "", "cd@0-6"},
      // The headword's window is taken for expansions; links try shorter ones.
      {"big dog", "big dog", "", "big@0-3 dog@4-7"},
      {"see", "saw", "saw{}", "saw@0-3"},
      // The first candidate's key is used up and the third is never tried;
      // links test only the phrase, so the form still leads to the headword.
      {"go", "gone", "gone>see{}", "go@0-4"},
      {"Big dog", "big dog", "big dog{}", "big dog@0-7"},
  };
  const auto& lex = line_lexicon();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const SeenSet headword{std::string(c.headword)};
    SeenSet seen = headword;
    EXPECT_EQ(show(expand_line(lex.glosses, lex.morphology, c.line, 1, seen)), c.expansions);
    EXPECT_EQ(show(links_of_line(lex.glosses, lex.morphology, c.line, headword)), c.links);
  }
}

TEST(ExpandTest, ExpansionsOwnTheirEntries) {
  const auto& lex = line_lexicon();
  SeenSet seen{"x"};
  const std::vector<Expansion> got = expand_line(lex.glosses, lex.morphology, "saw went", 1, seen);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[1].entry, (format::Entry{{"noun", {"see-1"}}}));
  // Both the phrase and the base word are used up.
  EXPECT_EQ(seen, (SeenSet{"x", "saw", "see", "went", "go"}));
}

struct EntryCase {
  std::string_view headword;
  std::vector<std::string_view> lines;
  std::vector<std::string_view> want;
};

TEST(ExpandTest, Entries) {
  const auto lex = testing::make_test_lexicon(
      {
          {"cat", {{"noun", {"small lion"}}, {"verb", {"vomit"}}}},
          word("lion", {"roars like thunder"}),
          word("vomit", {"throw up"}),
          word("thunder", {"loud noise"}),
          word("saw", {"see"}),
          word("see", {"look"}),
          word("zoo", {"lion vomit", "thunder see saw cat"}),
      },
      {TestForm{"saw", {"see"}}});
  const EntryCase cases[] = {
      // One list per sense at the first level, none at the second (thunder
      // is not expanded inside lion); lion, expanded inside the nesting, is
      // not expanded again on a later line.
      {"pet", {"cat", "lion", "thunder"}, {"cat{lion|vomit}", "", "thunder{}"}},
      {"pet", {"", "cat"}, {"", "cat{lion|vomit}"}},
      // The base word was expanded inside the first candidate's nesting.
      {"pet", {"saw"}, {"saw{see}"}},
      // A sense's list joins the lines of all its meanings; the limit of three
      // holds per line, so the fourth phrase of the second line is left out.
      {"pet", {"zoo"}, {"zoo{lion vomit thunder see saw}"}},
      // The headword blocks as passed: only when it is already normalised.
      {"cat", {"Cat"}, {""}},
      {"Cat", {"cat"}, {"cat{lion|vomit}"}},
      {"see", {"saw"}, {"saw{}"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.headword);
    const auto lists = expand_entry(lex->glosses, lex->morphology, c.headword, c.lines);
    ASSERT_EQ(lists.size(), c.want.size());
    for (size_t i = 0; i < lists.size(); ++i) EXPECT_EQ(show(lists[i]), c.want[i]) << i;
  }
}

}  // namespace
}  // namespace vlm::lexicon
