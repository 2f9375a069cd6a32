/*
 * Checks how headwords and forms become the lexicon's files, and in which order the bases of a
 * form are stored. The first test makes the round trip: fixture entries are assembled into
 * headwords, encoded with their forms, and opened again with the program's readers, which must
 * give back the same entries and bases. The next two tests weigh bases by word frequency and then
 * let the form's own spelling overrule the weights. Ids tie the steps together: a base is known by
 * its headword's position in the list, so headwords, forms and weights must agree on one list.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base_order.h"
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
  // The stored table has a numbering of its own: "num" is fifth here, while the builder's
  // headwords know it as 7 (see the last test).
  EXPECT_EQ(glosses_files->pos_names,
            (std::vector<std::string>{"noun", "verb", "name", "phrase", "num"}));

  BaseIds ids = base_ids(headwords);
  // The encoder wants forms in byte order, so this list has to stay sorted. Two of its forms have
  // the same pair of bases, which the counts below depend on.
  const std::vector<std::pair<std::string, std::vector<uint32_t>>> forms{
      {"koira", {ids.at("koira")}},
      {"koirille", {ids.at("koira")}},
      {"kuusi", {ids.at("kuu"), ids.at("kuusi")}},
      {"kuusikin", {ids.at("kuu"), ids.at("kuusi")}},
      {"olen", {ids.at("olla")}}};
  InflectionEncoder encoder;
  for (const auto& [form, bases] : forms) ASSERT_TRUE(encoder.add(form, bases).ok()) << form;
  // "koira" sorts before "olen", the last form added. "zzz" would be in order, so its empty list
  // is the one reason left to refuse it.
  EXPECT_FALSE(encoder.add("koira", forms.front().second).ok()) << "a form out of order";
  EXPECT_FALSE(encoder.add("zzz", {}).ok()) << "a form without base words";
  auto inflection_files = encoder.finish();
  ASSERT_TRUE(inflection_files.ok()) << inflection_files.error().message();
  // "kuusi" and "kuusikin" both have several bases, but the same list of them, so they share a
  // single entry.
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

  // Forms are stored with headword ids alone, so they are opened against the index of the glosses
  // made from the same headwords.
  auto morphology =
      vlm::lexicon::load_morphology(inflection_files->fst, inflection_files->multi, glosses->index);
  ASSERT_TRUE(morphology.ok()) << morphology.error().message();
  using Bases = std::vector<std::string_view>;
  EXPECT_EQ(vlm::lexicon::lookup_form(*morphology, "koirille"), (Bases{"koira"}));
  EXPECT_EQ(vlm::lexicon::lookup_form(*morphology, "koira"), (Bases{"koira"}));
  EXPECT_EQ(vlm::lexicon::lookup_form(*morphology, "kuusikin"), (Bases{"kuu", "kuusi"}));
  EXPECT_EQ(vlm::lexicon::lookup_form(*morphology, "olen"), (Bases{"olla"}));
  // The five accepted forms: the two refused calls left nothing behind and did not spoil the
  // encoder for finish().
  EXPECT_EQ(vlm::lexicon::len(morphology->index), 5u);
}

// "voi" is itself a common word, but most of the listed forms lead to
// "voida": its lemma frequency puts it first wherever both are bases.
TEST(Encode, StoresTheLikeliestBaseFirst) {
  const uint32_t voi = 0, voida = 1, vuo = 2, vuosi = 3, muu = 4;
  const std::vector<FrequencyList> lists{
      {"a", {"voi", "voisi", "vuonna", "vuotta", "voivat"}},
      {"b", {"vuoden", "voi", "voi"}},
  };
  const WordWeights words = word_weights(lists);
  // A word gets 1 / rank from each list that has it. "voi" is first in one list and second in the
  // other; its repeat at rank 3 of the second list adds nothing.
  EXPECT_DOUBLE_EQ(words.at("voi"), 1.0 + 1.0 / 2);  // best rank of each list
  LemmaWeights weights(words, 5);
  const std::pair<std::string, std::vector<uint32_t>> forms[] = {
      {"voi", {voi, voida}}, {"voisi", {voi, voida}},  {"voivat", {voida}}, {"vuonna", {vuosi}},
      {"vuoden", {vuosi}},   {"vuotta", {vuo, vuosi}}, {"muuta", {muu}}};
  for (const auto& [form, ids] : forms) weights.add(form, ids);
  // Comes after the last add(): how a shared word is split depends on the full weight of each of
  // its bases, which is known once all forms are in.
  weights.finish();
  // A listed word's weight is shared among its bases, by what each weighs
  // in full (voi 2.0, voida 2.2), not given to each.
  EXPECT_DOUBLE_EQ(weights.of(voi) + weights.of(voida), 1.5 + 0.5 + 0.2);
  // Both words that "voi" shares with "voida" are split 2.0 to 2.2, which leaves "voi" about 0.95
  // and "voida" about 1.25.
  EXPECT_NEAR(weights.of(voi), 1.5 * 2.0 / 4.2 + 0.5 * 2.0 / 4.2, 1e-12);

  // "vuosi" has 1/3 and 1 from its own forms and most of the 0.25 of "vuotta"; the rest, about
  // 0.03, goes to "vuo". The one form of "muu" is in neither list, so "muu" stays at 0.
  const std::vector<std::pair<std::vector<uint32_t>, std::vector<uint32_t>>> cases{
      {{voi, voida}, {voida, voi}},
      {{vuo, vuosi}, {vuosi, vuo}},
      {{vuosi, voida, voi}, {vuosi, voida, voi}},  // vuosi 1.55: its forms are its own
      {{muu, vuo}, {vuo, muu}},                    // neither weighs anything: byte order
      {{vuo, muu}, {vuo, muu}},
  };
  for (const auto& [ids, expected] : cases) {
    std::vector<uint32_t> ordered = ids;
    order_bases(ordered, weights);
    EXPECT_EQ(ordered, expected);
  }

  // The order is stored as given, and a list in one order is one entry.
  std::vector<Headword> headwords{{"voi", {{8, {"oh"}}}}, {"voida", {{1, {"can"}}}}};
  // These two headwords get the ids 0 and 1, the values of voi and voida above, so the constants
  // serve for the encoder too.
  auto glosses_files = encode_glosses(headwords, 3);
  ASSERT_TRUE(glosses_files.ok());
  InflectionEncoder encoder;
  // The ids descend here: the encoder asks for order among the forms, not among the bases of one
  // form.
  ASSERT_TRUE(encoder.add("voi", std::vector<uint32_t>{voida, voi}).ok());
  ASSERT_TRUE(encoder.add("voisi", std::vector<uint32_t>{voida, voi}).ok());
  auto files = encoder.finish();
  ASSERT_TRUE(files.ok());
  EXPECT_EQ(files->multi_entries, 1u);
  auto glosses = vlm::lexicon::load_glosses(glosses_files->fst, glosses_files->bin);
  ASSERT_TRUE(glosses.ok());
  auto morphology = vlm::lexicon::load_morphology(files->fst, files->multi, glosses->index);
  ASSERT_TRUE(morphology.ok());
  EXPECT_EQ(vlm::lexicon::lookup_form(*morphology, "voisi"),
            (std::vector<std::string_view>{"voida", "voi"}));
}

// Beyond the weights: the headword a form is (or is with a clitic) first, a name
// only where the form is capitalised or the name weighs kClearly times the
// common word, and a participle's verb after the plain readings' bases.
TEST(Encode, OrdersBasesByTheFormsOwnSpelling) {
  const std::vector<std::string_view> headwords{"JA",    "Maa",   "Turku", "elää", "elämä",
                                                "ja",    "maa",   "minä",  "mikä", "silloin",
                                                "silta", "turku", "jo",    "jokin"};
  // The enumerators are positions in the list above and must keep its order, since order_bases
  // looks up a base's spelling by its id.
  enum : uint32_t {
    JA,
    Maa,
    Turku,
    elaa,
    elama,
    ja,
    maa,
    mina,
    mika,
    silloin,
    silta,
    turku,
    jo,
    jokin
  };
  // Weights are set by hand so that they often contradict the spelling: "mikä" far outweighs
  // "minä", "jo" outweighs "jokin", and "elää" outweighs "elämä". Where the expected order differs
  // from the weights, the rule under test must have caused it.
  const WordWeights words{{"maa", 1.0},  {"ja", 2.0},    {"turun", 1.0},   {"turkuun", 4.0},
                          {"minä", 0.5}, {"mikä", 5.0},  {"silloin", 1.0}, {"sillan", 0.5},
                          {"elää", 3.0}, {"elämä", 1.0}, {"jo", 5.0},      {"jokin", 1.0}};
  LemmaWeights weights(words, headwords.size());
  const std::pair<std::string, std::vector<uint32_t>> listed[] = {{"maa", {Maa, maa}},
                                                                  {"ja", {JA, ja}},
                                                                  {"turun", {Turku, turku}},
                                                                  {"turkuun", {Turku}},
                                                                  {"minä", {mina}},
                                                                  {"mikä", {mika}},
                                                                  {"silloin", {silloin, silta}},
                                                                  {"sillan", {silta}},
                                                                  {"elää", {elaa}},
                                                                  {"elämä", {elama}},
                                                                  {"jo", {jo}},
                                                                  {"jokin", {jokin}}};
  for (const auto& [form, ids] : listed) weights.add(form, ids);
  weights.finish();
  // late lists the bases that a participle reading alone gives. changed holds the flags
  // order_bases returns, joined by "or" where two rules apply, and is 0 where the order by weight
  // stands.
  struct Case {
    std::string form;
    std::vector<uint32_t> ids, late, expected;
    unsigned changed;
  };
  // In "turun" the name stays first although the form is in lower case: "turkuun" belongs to it
  // alone, so Turku has about 4.83 against 0.17 for turku. In "silloinkin" the weights favour
  // silta, 1.1 to 0.4, and the clitic turns that round. "elämää" and "elävä" have the same bases
  // and differ in the late list, which alone moves "elää" back.
  const std::vector<Case> cases{
      {"maassa", {Maa, maa}, {}, {maa, Maa}, kByCase},  // a tie: the spelling of the form
      {"Maassa", {Maa, maa}, {}, {Maa, maa}, 0},
      {"ja", {JA, ja}, {}, {ja, JA}, kByClitic | kByCase},
      {"turun", {Turku, turku}, {}, {Turku, turku}, 0},  // the name has forms of its own
      {"minäkin", {mika, mina}, {}, {mina, mika}, kByClitic},
      {"silloinkin", {silloin, silta}, {}, {silloin, silta}, kByClitic},
      {"jokin", {jo, jokin}, {}, {jokin, jo}, kByClitic},  // itself, then "jo" + "kin"
      {"jonkin", {jo, jokin}, {}, {jo, jokin}, 0},
      {"elämää", {elaa, elama}, {elaa}, {elama, elaa}, kByParticiple},
      {"elävä", {elaa, elama}, {}, {elaa, elama}, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> ordered = c.ids;
    EXPECT_EQ(order_bases(ordered, weights, {c.form, &headwords, c.late}), c.changed) << c.form;
    EXPECT_EQ(ordered, c.expected) << c.form;
  }
}

// One line for each headword: the names of its parts of speech in the order of its senses, joined
// by commas, without the meanings.
TEST(Encode, ListsTheHeadwordsWithTheirPartsOfSpeech) {
  std::vector<Headword> headwords{{"kuusi", {{0, {"spruce"}}, {7, {"six"}}}},
                                  {"olla", {{1, {"be"}}}}};
  EXPECT_EQ(headwords_tsv(headwords), "kuusi\tnoun,num\nolla\tverb\n");
}

}  // namespace
}  // namespace vlm::tools::lexicon_build
