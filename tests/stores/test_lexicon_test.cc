/*
 * Checks the helper that builds a gloss store and an inflection store in memory from plain lists.
 * Words and forms are passed out of order on purpose, so the expected ids show the sorting, while
 * the names of the parts of speech show the caller's order.
 */
#include "tests/support/test_lexicon.h"

#include <gtest/gtest.h>

namespace vlm::testing {
namespace {

using format::Entry;

TEST(TestLexiconTest, BuildsBothStores) {
  auto lex = make_test_lexicon(
      {
          {"kuusi", {{"num", {"six"}}, {"noun", {"spruce"}}}},
          {"juosta", {{"verb", {"to run"}}}},
          {"kuu", {{"noun", {"moon", "month"}}, {"", {}}}},
          {"\xC3\xA4iti", {}},
      },
      {
          {"kuusen", {"kuusi"}},
          {"juoksi", {"juosta"}},
          {"kuut", {"kuusi", "kuu"}},
          {"kuita", {}},
      });
  const lexicon::Glosses& glosses = lex->glosses;
  // "num" leads because "kuusi" was given first, although "juosta" sorts before it. The empty name
  // takes a place like the others.
  EXPECT_EQ(glosses.pos_names, (std::vector<std::string>{"num", "noun", "verb", ""}));
  EXPECT_EQ(lexicon::len(glosses.index), 4u);
  EXPECT_EQ(lexicon::get(glosses.index, "juosta"), 0u);  // the first record
  EXPECT_EQ(lexicon::glosses_get(glosses, "kuu"), (Entry{{"noun", {"moon", "month"}}, {"", {}}}));
  EXPECT_EQ(lexicon::glosses_get(glosses, "kuusi"),
            (Entry{{"num", {"six"}}, {"noun", {"spruce"}}}));
  EXPECT_EQ(lexicon::glosses_get(glosses, "\xC3\xA4iti"), Entry{});

  const lexicon::Morphology& morphology = lex->morphology;
  EXPECT_EQ(morphology.base_words,
            (std::vector<std::string>{"juosta", "kuu", "kuusi", "\xC3\xA4iti"}));
  // "kuusi" is third among the sorted headwords, hence id 2.
  EXPECT_EQ(lexicon::get(morphology.index, "kuusen"), 2u);
  // Entry 0 belongs to "kuita", which sorts before "kuut" and, having no bases, also needs an
  // entry in the list.
  EXPECT_EQ(lexicon::get(morphology.index, "kuut"), (uint64_t{1} << 31) | 1);
  using Words = std::vector<std::string_view>;
  EXPECT_EQ(lexicon::lookup_form(morphology, "juoksi"), Words{"juosta"});
  // The bases keep the order the caller gave, not that of their ids.
  EXPECT_EQ(lexicon::lookup_form(morphology, "kuut"), (Words{"kuusi", "kuu"}));
  EXPECT_EQ(lexicon::lookup_form(morphology, "kuita"), Words{});
  // "kuita" matches the prefix too but has no bases, so it is left out.
  EXPECT_EQ(lexicon::forms_prefix_search(morphology, "ku", 100).size(), 2u);
}

}  // namespace
}  // namespace vlm::testing
