/*
 * Checks how entries from a Finnish-English and an English-Finnish dictionary are joined into one
 * sorted list of Finnish headwords. The entries come from the fixture or are built by hand, go
 * through assemble_lexicon, and come back as headwords with senses plus a set of counts. The tests
 * compare both, because the counts tell what was cut, shortened or dropped on the way. The last
 * test covers the step from a source tag to a part of speech by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "lexicon.h"

namespace vlm::tools::lexicon_build {
namespace {

using Meanings = std::vector<std::string>;

struct ExpectedSense {
  // The name as text; a headword's own sense holds an index into kPosNames, which expect_senses
  // turns into the name before comparing.
  std::string pos;
  Meanings meanings;
};

void expect_senses(const Headword& h, const std::vector<ExpectedSense>& expected) {
  // The loop below indexes both lists with one counter, so a difference in length has to end this
  // function first. The calling test still goes on to its next headword.
  ASSERT_EQ(h.senses.size(), expected.size()) << h.word;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(kPosNames[h.senses[i].pos], expected[i].pos) << h.word;
    EXPECT_EQ(h.senses[i].meanings, expected[i].meanings) << h.word;
  }
}

TEST(AssembleLexicon, JoinsBothSidesOfTheFixture) {
  auto lexicon =
      assemble_lexicon(testing::fixture_entries("fin-eng"), testing::fixture_entries("eng-fin"));
  ASSERT_TRUE(lexicon.ok()) << lexicon.error().message();
  std::vector<std::string> words;
  for (const Headword& h : lexicon->headwords) words.push_back(h.word);
  // The order is by bytes: digits, then capitals, then small letters, so "1. Aik." and "Irish
  // coffee" come before "aallonpituus".
  EXPECT_EQ(words,
            (std::vector<std::string>{"1. Aik.", "Ensimmäinen aikakirja", "Irish coffee",
                                      "aallonpituus", "ennen kaikkea", "joulupäivä", "koira",
                                      "konna", "kuu", "kuusi", "olla", "olla olemassa", "roisto",
                                      "uroskoira", "vainota", "vainukoira", "ylipäätänsä"}));
  // An ASSERT cannot be used in a lambda that returns a value, so a missing word is recorded as a
  // failure and the first headword stands in for it. The reference points into the lexicon, and
  // the list must not be empty.
  auto find = [&](const std::string& word) -> const Headword& {
    for (const Headword& h : lexicon->headwords) {
      if (h.word == word) return h;
    }
    ADD_FAILURE() << "no " << word;
    return lexicon->headwords.front();
  };

  // On the Finnish side the translations of a sense stay together as one meaning, "dog, hound",
  // and its explanations follow as further meanings.
  expect_senses(
      find("koira"),
      {{"noun", {"dog, hound", "Canidae-heimon suden sukuinen kotieläimeksi kesyyntynyt eläin"}}});
  expect_senses(find("kuusi"), {{"noun", {"spruce", "kuusipuu, kuusten suvun puu"}},
                                {"num", {"six", "numero 6"}}});
  expect_senses(find("kuu"), {{"noun", {"moon", "Maan luonnollinen satelliitti"}}});
  expect_senses(find("aallonpituus"),
                {{"noun", {"wavelength", "kahden aallon välimatka", "yhteisymmärrys"}}});
  // Two numbered senses of one verb end up in a single sense, each translation directly followed
  // by its own explanation.
  expect_senses(find("olla"), {{"verb",
                                {"be", "sisältää sama ominaisuus kuin jk", "be, exist",
                                 "muodostaa osa todellisuudesta, pitää hallussaan jtk paikkaa"}}});
  expect_senses(find("Irish coffee"),
                {{"noun", {"Irish coffee", "alkoholijuoma, jonka aineksia ovat kahvi ja viski"}}});
  expect_senses(find("joulupäivä"),
                {{"noun", {"Christmas Day", "25. joulukuuta, yleinen juhlapäivä"}}});
  // From the English side: the English headwords under their part of
  // speech, each once, in source order; an untagged one is a phrase.
  expect_senses(find("uroskoira"), {{"noun", {"dog", "hound"}}});
  expect_senses(find("roisto"), {{"noun", {"dog"}}});
  expect_senses(find("1. Aik."), {{"name", {"1 Chronicles"}}});
  expect_senses(find("ennen kaikkea"), {{"phrase", {"above all"}}});
  expect_senses(find("olla olemassa"), {{"verb", {"be"}}});
  expect_senses(find("vainota"), {{"verb", {"hound"}}});

  const AssemblyStats& st = lexicon->stats;
  // Eight entries give seven headwords because "kuusi" has two, a noun and a number. With the ten
  // from the English side that makes the 17 words listed above, so no headword is counted for both
  // sides.
  EXPECT_EQ(st.fin_eng_entries, 8u);
  EXPECT_EQ(st.fin_eng_headwords, 7u);
  EXPECT_EQ(st.eng_fin_entries, 6u);
  EXPECT_EQ(st.eng_fin_headwords, 10u);
  EXPECT_EQ(st.unusable_translations, 1u);  // "olla ...[[-vuotias]]"
  EXPECT_EQ(st.meanings_cut + st.meanings_shortened + st.headwords_without_meanings, 0u);
}

// Senses stand in the order in which their part of speech first appears. The third entry therefore
// joins the noun sense opened by the first, although a number lies between them.
TEST(AssembleLexicon, GroupsOnePartOfSpeechIntoOneSense) {
  std::vector<SourceEntry> fin_eng{
      {"kuusi", "n", {{"spruce", {}}}},
      {"kuusi", "numeral", {{"six", {}}}},
      {"kuusi", "n", {{"spruce tree", {}}}},
  };
  auto lexicon = assemble_lexicon(fin_eng, {});
  ASSERT_TRUE(lexicon.ok());
  ASSERT_EQ(lexicon->headwords.size(), 1u);
  expect_senses(lexicon->headwords[0], {{"noun", {"spruce", "spruce tree"}}, {"num", {"six"}}});
}

TEST(AssembleLexicon, KeepsWithinTheFormatsLimits) {
  SourceEntry many{"sana", "n", {}};
  // Of these 300 meanings the first 255 stay, "meaning 0" to "meaning 254", and the other 45 are
  // counted as cut.
  for (int i = 0; i < 300; ++i) many.senses.push_back({"meaning " + std::to_string(i), {}});
  std::string long_text(65534, 'a');
  long_text += "ä";  // two bytes across the limit: cut before the letter
  SourceEntry longer{"pitkä", "adj", {{long_text, {}}}};
  // Both the bare brackets and the blank explanation count as empty lines, which makes two.
  // Nothing is left to show for the word, so it becomes no headword and is counted as one without
  // meanings.
  SourceEntry empty{"tyhjä", "n", {{"()", {" "}}}};
  auto lexicon = assemble_lexicon({many, longer, empty}, {});
  ASSERT_TRUE(lexicon.ok());
  ASSERT_EQ(lexicon->headwords.size(), 2u);
  // "pitkä" was passed in after "sana" but sorts before it, so the indexes here follow the sorted
  // order and not the input.
  EXPECT_EQ(lexicon->headwords[0].word, "pitkä");
  EXPECT_EQ(lexicon->headwords[0].senses[0].meanings[0], std::string(65534, 'a'));
  EXPECT_EQ(lexicon->headwords[1].senses[0].meanings.size(), kMaxMeanings);
  EXPECT_EQ(lexicon->headwords[1].senses[0].meanings.back(), "meaning 254");
  EXPECT_EQ(lexicon->stats.meanings_cut, 45u);
  EXPECT_EQ(lexicon->stats.meanings_shortened, 1u);
  EXPECT_EQ(lexicon->stats.headwords_without_meanings, 1u);
  EXPECT_EQ(lexicon->stats.empty_lines, 2u);
}

// One unknown tag fails the whole assembly instead of dropping the entry, and the message names
// both the tag and the headword so that the source line can be found.
TEST(AssembleLexicon, RefusesAnUnknownPartOfSpeech) {
  auto lexicon = assemble_lexicon({{"sana", "gerund", {{"word", {}}}}}, {});
  ASSERT_FALSE(lexicon.ok());
  EXPECT_EQ(lexicon.error().message(), "unknown part of speech <gerund> of \"sana\"");
}

TEST(PosOfTag, MapsTheSourcesTags) {
  // Several tags may share one name: a missing tag, "idiom" and "phraseologicalUnit" all become
  // "phrase".
  const std::pair<const char*, const char*> cases[] = {
      {"n", "noun"},
      {"v", "verb"},
      {"pn", "name"},
      {"", "phrase"},
      {"idiom", "phrase"},
      {"phraseologicalUnit", "phrase"},
      {"numeral", "num"},
      {"interjection", "intj"},
      {"postposition", "postp"},
      {"article", "det"},
      {"abbreviation", "abbrev"},
      {"punctuation", "punct"},
  };
  for (auto [tag, name] : cases) {
    auto pos = pos_of_tag(tag);
    ASSERT_TRUE(pos.has_value()) << tag;
    EXPECT_EQ(kPosNames[*pos], name);
  }
  // Tags are matched by exact case.
  EXPECT_FALSE(pos_of_tag("N").has_value());
}

}  // namespace
}  // namespace vlm::tools::lexicon_build
