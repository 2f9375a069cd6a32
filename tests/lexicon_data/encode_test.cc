/*
 * Takes a small fixture dictionary through the builder and back: source entries become headwords,
 * these are encoded into gloss and inflection bytes, and the bytes are opened with the loaders of
 * the core lexicon. The base ids come from the same headword list that the glosses are encoded
 * from, and the morphology is loaded against the index of those glosses, so a form finds its words
 * only if both sides number the headwords alike. A separate test covers the plain tab-separated
 * headword list.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/lexicon/glosses.h"
#include "core/lexicon/morphology.h"
#include "fixture.h"
#include "output.h"

namespace vlm::tools::lexicon_build {
namespace {

// The builder's files, opened with the program's own readers.
TEST(Encode, FixtureOpensWithTheProgramsReaders) {
  auto lexicon =
      assemble_lexicon(testing::fixture_entries("fin-eng"), testing::fixture_entries("eng-fin"));
  ASSERT_TRUE(lexicon.ok());
  const std::vector<Headword>& headwords = lexicon->headwords;
  auto glosses_files = encode_glosses(headwords, 19);
  ASSERT_TRUE(glosses_files.ok()) << glosses_files.error().message();
  EXPECT_EQ(glosses_files->pos_names,
            (std::vector<std::string>{"noun", "verb", "name", "phrase", "num"}));

  BaseIds ids = base_ids(headwords);
  // Ascending byte order, since the encoder refuses a form out of order.
  const std::vector<std::pair<std::string, std::vector<uint32_t>>> forms{
      {"koira", {ids.at("koira")}},
      {"koirille", {ids.at("koira")}},
      {"kuusi", {ids.at("kuu"), ids.at("kuusi")}},
      {"kuusikin", {ids.at("kuu"), ids.at("kuusi")}},
      {"olen", {ids.at("olla")}}};
  InflectionEncoder encoder;
  for (const auto& [form, bases] : forms) ASSERT_TRUE(encoder.add(form, bases).ok()) << form;
  // "koira" sorts before "olen", the last form accepted. Neither refused call may spoil the
  // encoder: finish() must still succeed, and the index holds five forms at the end.
  EXPECT_FALSE(encoder.add("koira", forms.front().second).ok()) << "a form out of order";
  EXPECT_FALSE(encoder.add("zzz", {}).ok()) << "a form without base words";
  auto inflection_files = encoder.finish();
  ASSERT_TRUE(inflection_files.ok()) << inflection_files.error().message();
  // "kuusi" and "kuusikin" have the same pair of ids, so the two forms share one stored entry.
  EXPECT_EQ(inflection_files->multi_forms, 2u);
  EXPECT_EQ(inflection_files->multi_entries, 1u);

  auto glosses = vlm::lexicon::load_glosses(glosses_files->fst, glosses_files->bin);
  ASSERT_TRUE(glosses.ok()) << glosses.error().message();
  EXPECT_EQ(vlm::lexicon::len(glosses->index), headwords.size());
  EXPECT_EQ(glosses->records.size(), glosses_files->plain_size);
  auto kuusi = vlm::lexicon::glosses_get(*glosses, "kuusi");
  ASSERT_TRUE(kuusi.has_value());
  EXPECT_EQ(*kuusi, (format::Entry{{"noun", {"spruce", "kuusipuu, kuusten suvun puu"}},
                                   {"num", {"six", "numero 6"}}}));
  auto phrase = vlm::lexicon::glosses_get(*glosses, "ennen kaikkea");
  ASSERT_TRUE(phrase.has_value());
  EXPECT_EQ(*phrase, (format::Entry{{"phrase", {"above all"}}}));

  auto morphology =
      vlm::lexicon::load_morphology(inflection_files->fst, inflection_files->multi, glosses->index);
  ASSERT_TRUE(morphology.ok()) << morphology.error().message();
  using Bases = std::vector<std::string_view>;
  EXPECT_EQ(vlm::lexicon::lookup_form(*morphology, "koirille"), (Bases{"koira"}));
  EXPECT_EQ(vlm::lexicon::lookup_form(*morphology, "koira"), (Bases{"koira"}));
  EXPECT_EQ(vlm::lexicon::lookup_form(*morphology, "kuusikin"), (Bases{"kuu", "kuusi"}));
  EXPECT_EQ(vlm::lexicon::lookup_form(*morphology, "olen"), (Bases{"olla"}));
  EXPECT_EQ(vlm::lexicon::len(morphology->index), 5u);
}

TEST(Encode, ListsTheHeadwordsWithTheirPartsOfSpeech) {
  // Part of speech 7 prints as "num", though a table of five names like the one encoded above has
  // no position 7; these ids are therefore not positions in an encoded file's table.
  std::vector<Headword> headwords{{"kuusi", {{0, {"spruce"}}, {7, {"six"}}}},
                                  {"olla", {{1, {"be"}}}}};
  EXPECT_EQ(headwords_tsv(headwords), "kuusi\tnoun,num\nolla\tverb\n");
}

}  // namespace
}  // namespace vlm::tools::lexicon_build
