/*
 * Tests the lexicon build from source entries to finished headwords: assemble_lexicon joins the
 * Finnish-English and English-Finnish sides, then order_entries and add_form_lines rearrange the
 * senses in place, called in that order on one vector. The assembly tests use fixtures or short
 * entry lists, the ordering tests hand-made headwords and tables of readings instead of the
 * morphology. expect_senses compares the order of senses and meanings as well as their text, and
 * the statistics are checked against the same data, so a changed fixture may need changed counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "entries.h"
#include "fixture.h"
#include "lexicon.h"

namespace vlm::tools::lexicon_build {
namespace {

using Meanings = std::vector<std::string>;

struct ExpectedSense {
  std::string pos;
  Meanings meanings;
};

// The size check must be fatal, as the loop indexes both lists by one counter. It ends only this
// helper; the calling test goes on.
void expect_senses(const Headword& h, const std::vector<ExpectedSense>& expected) {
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
  // Byte order puts digits before capitals and capitals before small letters, and "olla" before
  // "olla olemassa".
  EXPECT_EQ(words,
            (std::vector<std::string>{"1. Aik.", "Ensimmäinen aikakirja", "Irish coffee",
                                      "aallonpituus", "ennen kaikkea", "joulupäivä", "koira",
                                      "konna", "kuu", "kuusi", "olla", "olla olemassa", "roisto",
                                      "uroskoira", "vainota", "vainukoira", "ylipäätänsä"}));
  // A word that is not found fails the test but still yields a reference, to the first headword,
  // so that the remaining expectations run. This needs a list that is not empty.
  auto find = [&](const std::string& word) -> const Headword& {
    for (const Headword& h : lexicon->headwords) {
      if (h.word == word) return h;
    }
    ADD_FAILURE() << "no " << word;
    return lexicon->headwords.front();
  };

  expect_senses(
      find("koira"),
      {{"noun", {"dog, hound", "Canidae-heimon suden sukuinen kotieläimeksi kesyyntynyt eläin"}}});
  expect_senses(find("kuusi"), {{"noun", {"spruce", "kuusipuu, kuusten suvun puu"}},
                                {"num", {"six", "numero 6"}}});
  expect_senses(find("kuu"), {{"noun", {"moon", "Maan luonnollinen satelliitti"}}});
  expect_senses(find("aallonpituus"),
                {{"noun", {"wavelength", "kahden aallon välimatka", "yhteisymmärrys"}}});
  expect_senses(find("olla"), {{"verb",
                                {"be", "sisältää sama ominaisuus kuin jk", "be, exist",
                                 "muodostaa osa todellisuudesta, pitää hallussaan jtk paikkaa"}}});
  expect_senses(find("Irish coffee"),
                {{"noun", {"Irish coffee", "alkoholijuoma, jonka aineksia ovat kahvi ja viski"}}});
  expect_senses(find("joulupäivä"),
                {{"noun", {"Christmas Day", "25. joulukuuta, yleinen juhlapäivä"}}});
  // From the English side: the English headwords under their part of
  // speech, each once, with the gloss of a sense that is not the English
  // word's first; an untagged one is a phrase.
  expect_senses(find("uroskoira"), {{"noun", {"dog (male canine)", "hound"}}});
  expect_senses(find("roisto"), {{"noun", {"dog (morally reprehensible person)"}}});
  expect_senses(find("1. Aik."), {{"name", {"1 Chronicles"}}});
  expect_senses(find("ennen kaikkea"), {{"phrase", {"above all"}}});
  expect_senses(find("olla olemassa"), {{"verb", {"be (exist)"}}});
  expect_senses(find("vainota"), {{"verb", {"hound"}}});

  // The 7 headwords of the Finnish side and the 10 that the English side adds make up the 17 words
  // listed above.
  const AssemblyStats& st = lexicon->stats;
  EXPECT_EQ(st.fin_eng_entries, 8u);
  EXPECT_EQ(st.fin_eng_headwords, 7u);
  EXPECT_EQ(st.eng_fin_entries, 6u);
  EXPECT_EQ(st.eng_fin_headwords, 10u);
  EXPECT_EQ(st.unusable_translations, 1u);  // "olla ...[[-vuotias]]"
  // Counts cannot be negative, so a sum of zero means that each of the three is zero.
  EXPECT_EQ(st.meanings_cut + st.meanings_shortened + st.headwords_without_meanings, 0u);
}

// Unlike the lookup in the test above, a miss yields an empty headword, so this works for an empty
// lexicon too, and expect_senses then reports the differing number of senses.
const Headword& find_in(const Lexicon& lexicon, const std::string& word) {
  for (const Headword& h : lexicon.headwords) {
    if (h.word == word) return h;
  }
  ADD_FAILURE() << "no " << word;
  static const Headword none;
  return none;
}

// One of each text fault of the real sources (fixture/faults-*).
TEST(AssembleLexicon, MendsTheSourcesTextFaults) {
  // The last argument tells whether a string is a known word. It accepts only "murha", which is no
  // headword of the result, whereas "tappaja" is one.
  auto lexicon = assemble_lexicon(testing::fixture_entries("faults-fin-eng"),
                                  testing::fixture_entries("faults-eng-fin"),
                                  [](std::string_view word) { return word == "murha"; });
  ASSERT_TRUE(lexicon.ok()) << lexicon.error().message();
  std::vector<std::string> words;
  for (const Headword& h : lexicon->headwords) words.push_back(h.word);
  EXPECT_EQ(words, (std::vector<std::string>{"-in", "-inen", "-ja", "-kin", "-ri", "-ton", "-tön",
                                             "afgaaninvinttikoira", "aivot", "ei", "en", "et", "ja",
                                             "jotka", "luumu", "neliömetri", "päiväpetolintu",
                                             "tappaja"}));
  const Lexicon& l = *lexicon;
  // Suffixes with their hyphen; "lso, oo" lost letters, "-er" is confirmed
  // by the English side, "urha" and "appaja" (murha, tappaja) give nothing.
  // A suffix that lost its English takes the English side's senses.
  expect_senses(find_in(l, "-kin"),
                {{"suffix", {"(liitepartikkeli) myös"}}, {"adv", {"also"}}});  // from eng-fin
  expect_senses(find_in(l, "-ja"),
                {{"suffix", {"-er", "liite, jolla muodostetaan tekijän nimiä"}}});
  expect_senses(find_in(l, "ja"), {{"conj", {"and", "yhdistää rinnasteisia sanoja"}}});
  expect_senses(find_in(l, "-ton"), {{"suffix", {"-less"}}});
  expect_senses(find_in(l, "-in"), {{"suffix", {"-er"}}});
  // Translations run together, and a term that only looks so.
  expect_senses(find_in(l, "ei"),
                {{"verb", {"not, doesn't", "yksikön 3. persoonan muoto kieltoverbistä"}}});
  expect_senses(find_in(l, "neliömetri"),
                {{"noun", {"square metre, square meter", "pinta-alan yksikkö"}}});
  expect_senses(find_in(l, "aivot"), {{"noun", {"brain", "hermoston keskuselin"}}});
  expect_senses(find_in(l, "afgaaninvinttikoira"),
                {{"noun", {"Afghan hound, Afghan", "koirarotu"}}});
  // The gaps of cut templates.
  expect_senses(find_in(l, "luumu"),
                {{"noun", {"plum", "mikä tahansa luumujen alasukuun kuuluva puulaji"}}});
  expect_senses(
      find_in(l, "päiväpetolintu"),
      {{"noun", {"bird of prey", "haukkojen heimoon kuuluva päiväpetolintu. Heimossa on sukuja"}}});
  // The flag tells which side a headword came from: "jotka" is known from the English side only,
  // "ei" has an entry on the Finnish side.
  EXPECT_FALSE(find_in(l, "jotka").senses.empty());
  EXPECT_TRUE(find_in(l, "jotka").from_eng_fin);
  EXPECT_FALSE(find_in(l, "ei").from_eng_fin);

  const AssemblyStats& st = l.stats;
  EXPECT_EQ(st.affix_translations_dropped, 2u);  // "lso", "oo"
  EXPECT_EQ(st.affix_headwords_dropped, 2u);     // "urha", "appaja"
  EXPECT_EQ(st.translations_split, 3u);
  EXPECT_EQ(st.repeated_meanings, 1u);
  EXPECT_EQ(st.gaps_closed, 2u);
}

TEST(AssembleLexicon, DropsAnExplanationThatThousandsOfEntriesRepeat) {
  std::vector<SourceEntry> fin_eng;
  // The number makes each headword different, so the entries are not joined and only the
  // explanation repeats, exactly kFillerRecords times, the smallest count that makes it filler.
  for (size_t i = 0; i < kFillerRecords; ++i) {
    fin_eng.push_back(
        {"lintu" + std::to_string(i), "n", {{"bird", {"eräs lintulaji () tai sen yksilö"}}}});
  }
  fin_eng.push_back({"kala", "n", {{"fish", {"eräs kalalaji"}}}});
  auto lexicon = assemble_lexicon(fin_eng, {});
  ASSERT_TRUE(lexicon.ok());
  EXPECT_EQ(lexicon->stats.filler_lines, kFillerRecords);
  expect_senses(find_in(*lexicon, "lintu0"), {{"noun", {"bird"}}});
  expect_senses(find_in(*lexicon, "kala"), {{"noun", {"fish", "eräs kalalaji"}}});

  // The first call removes "kala", the second one of the repeating entries, which leaves
  // kFillerRecords - 1 of them.
  fin_eng.pop_back();
  fin_eng.pop_back();  // one entry short of filler
  lexicon = assemble_lexicon(fin_eng, {});
  ASSERT_TRUE(lexicon.ok());
  EXPECT_EQ(lexicon->stats.filler_lines, 0u);
}

// A stub of the morphology: its readings of the words below.
std::vector<WordReading> read_stub(const std::string& word) {
  // Maps a word to its readings, each a base form and a Finnish word class, in the order the
  // analyser would give them; that order decides between bases of equal weight.
  static const std::map<std::string, std::vector<WordReading>> kReadings{
      {"aika", {{"aika", "nimisana"}}},
      {"ajaminen", {{"ajaa", "nimisana"}}},  // a verbal noun: the analyser reads it as a noun
      {"tiedän", {{"tietää", "teonsana"}}},
      {"muu", {{"muu", "asemosana"}}},
      {"ja", {{"ja", "sidesana"}}},
      {"en", {{"ei", "kieltosana"}}},
      {"jotka", {{"joka", "asemosana"}}},
      {"siitä", {{"se", "asemosana"}, {"siitä", "teonsana"}, {"siittää", "teonsana"}}},
      {"kuusi", {{"kuu", "nimisana"}, {"kuusi", "nimisana"}, {"kuusi", "lukusana"}}},
      {"vuotta", {{"vuo", "nimisana"}, {"vuosi", "nimisana"}}},
  };
  auto it = kReadings.find(word);
  return it == kReadings.end() ? std::vector<WordReading>{} : it->second;
}

// Finds the number that a sense stores for a name. A name outside kPosNames yields the size of the
// table, which is no valid index, so callers must pass listed names.
uint8_t pos(std::string_view name) {
  return uint8_t(std::find(kPosNames.begin(), kPosNames.end(), name) - kPosNames.begin());
}

TEST(OrderEntries, PutsTheMainSenseFirstAndNamesTheBaseOfAForm) {
  // The trailing true marks a headword taken from the English side, whose part of speech may be
  // corrected to that of a reading.
  std::vector<Headword> headwords{
      {"-ja", {{pos("suffix"), {"-er"}}}},
      {"ajaa", {{pos("verb"), {"drive"}}}},
      {"ajaminen", {{pos("noun"), {"driving"}}}, true},
      {"aika", {{pos("adj"), {"some"}}, {pos("adv"), {"pretty"}}, {pos("noun"), {"time"}}}},
      {"ei", {{pos("intj"), {"no"}}, {pos("verb"), {"not"}}}},
      {"en", {{pos("prep"), {"no"}}}, true},
      {"ja", {{pos("abbrev"), {"J."}}, {pos("noun"), {"AND"}}, {pos("conj"), {"and"}}}},
      {"joka", {{pos("pron"), {"who"}}}},
      {"jotka", {{pos("pron"), {"whom"}}}, true},
      {"kuu", {{pos("noun"), {"moon"}}}},
      {"kuusi", {{pos("noun"), {"spruce"}}, {pos("num"), {"six"}}}},
      {"muu", {{pos("intj"), {"moo"}}, {pos("pron"), {"other"}}}},
      {"se", {{pos("pron"), {"it"}}}},
      {"siitä", {{pos("adv"), {"thence"}}}},
      {"siittää", {{pos("verb"), {"beget"}}}},
      {"tiedän", {{pos("phrase"), {"I know"}}, {pos("verb"), {"I know", "know"}}}, true},
      {"tietää", {{pos("verb"), {"know"}}}},
      {"vuo", {{pos("noun"), {"flow"}}}},
      {"vuosi", {{pos("noun"), {"year"}}}},
      {"vuotta", {{pos("noun"), {"years"}}}, true},
  };
  // These statistics are returned before add_form_lines runs, so the form lines counted below are
  // those that order_entries has found.
  EntryStats st = order_entries(headwords, read_stub);
  // The likelier base first; equal weights keep the analyser's order.
  add_form_lines(headwords, [](std::string_view base) { return base == "vuosi" ? 1.0 : 0.0; });
  auto find = [&](const std::string& word) -> const Headword& {
    for (const Headword& h : headwords) {
      if (h.word == word) return h;
    }
    ADD_FAILURE() << "no " << word;
    return headwords.front();
  };
  expect_senses(find("aika"), {{"noun", {"time"}}, {"adj", {"some"}}, {"adv", {"pretty"}}});
  expect_senses(find("muu"), {{"pron", {"other"}}, {"intj", {"moo"}}});
  // Only the conjunction fits the reading. Of the two other senses the abbreviation drops behind
  // the noun, although it came first in the source.
  expect_senses(find("ja"), {{"conj", {"and"}}, {"noun", {"AND"}}, {"abbrev", {"J."}}});
  // Both fit: source order; and its own readings fit, so no "form of kuu".
  expect_senses(find("kuusi"), {{"noun", {"spruce"}}, {"num", {"six"}}});
  // "ei" has no readings here: nothing is known, nothing moves.
  expect_senses(find("ei"), {{"intj", {"no"}}, {"verb", {"not"}}});
  // Inflected forms: the base first; the English side's pos where it fits
  // no reading at all is Voikko's.
  expect_senses(find("en"), {{"verb", {"form of ei", "no"}}});
  expect_senses(find("jotka"), {{"pron", {"form of joka", "whom"}}});
  // The first base decides the part of speech of the line, here the pronoun "se". The reading
  // whose base is "siitä" itself is not named, and "siittää" joins the same line although it is a
  // verb.
  expect_senses(find("siitä"), {{"pron", {"form of se, siittää"}}, {"adv", {"thence"}}});
  // Weight 1.0 for "vuosi" against 0.0 puts it before "vuo", which the analyser lists first.
  expect_senses(find("vuotta"), {{"noun", {"form of vuosi, vuo", "years"}}});
  expect_senses(find("tiedän"), {{"verb", {"form of tietää", "I know", "know"}}});
  // A derived noun is a noun, whatever its base.
  expect_senses(find("ajaminen"), {{"noun", {"form of ajaa", "driving"}}});
  // Reordered are "aika", "muu" and "ja". The form lines are those of "en", "jotka", "siitä",
  // "vuotta", "tiedän" and "ajaminen". Corrected are "en", from preposition to verb, and "tiedän",
  // from phrase to verb.
  EXPECT_EQ(st.reordered, 3u);
  EXPECT_EQ(st.form_lines, 6u);
  EXPECT_EQ(st.pos_corrected, 2u);
}

// A "form of" line stands in a sense of its reading's part of speech; a
// headword with a sense of its own gets the line of a likelier reading,
// first where that reading weighs kClearly times the headword.
TEST(FormLines, TakeTheirReadingsPartOfSpeechAndFollowTheWeights) {
  // Of the flags after the word class, the first marks a participle and the second a possessive
  // suffix.
  const std::map<std::string, std::vector<WordReading>> readings{
      {"eikä", {{"ei", "kieltosana"}}},
      {"uskoo", {{"uskoa", "teonsana"}}},
      {"jolla", {{"joka", "asemosana"}, {"jolla", "nimisana"}}},
      {"lasta", {{"lapsi", "nimisana"}, {"lasta", "nimisana"}}},
      {"häntä", {{"häntä", "nimisana"}, {"hän", "asemosana"}}},
      {"kuusi", {{"kuu", "nimisana", false, true}, {"kuusi", "lukusana"}}},  // "your moon"
      {"kuin", {{"kuin", "sidesana"}, {"kuu", "nimisana"}}},
      {"jokin", {{"jokin", "asemosana"}, {"jo", "seikkasana"}}},
      {"tehtävä", {{"tehtävä", "nimisana"}, {"tehdä", "teonsana", true}}},
      {"maata", {{"Maa", "nimi"}, {"maa", "nimisana"}, {"maata", "teonsana"}}},
  };
  // The transparent comparator lets the lookup below take a string_view without building a string.
  const std::map<std::string, double, std::less<>> weights{
      {"ei", 9},    {"uskoa", 1}, {"joka", 9},    {"jolla", 1}, {"lapsi", 8}, {"lasta", 1},
      {"hän", 2},   {"häntä", 1}, {"kuu", 3},     {"kuusi", 2}, {"kuin", 1},  {"jo", 9},
      {"jokin", 1}, {"tehdä", 9}, {"tehtävä", 1}, {"Maa", 9},   {"maa", 9},   {"maata", 1}};
  std::vector<Headword> headwords;
  for (const auto& [word, pos_names] :
       std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"ei", {"verb"}},    {"eikä", {"adv", "noun"}}, {"hän", {"pron"}},
           {"häntä", {"noun"}}, {"jo", {"adv"}},           {"joka", {"pron"}},
           {"jokin", {"pron"}}, {"jolla", {"noun"}},       {"kuu", {"noun"}},
           {"kuin", {"conj"}},  {"kuusi", {"num"}},        {"lapsi", {"noun"}},
           {"lasta", {"noun"}}, {"tehdä", {"verb"}},       {"tehtävä", {"noun"}},
           {"uskoa", {"verb"}}, {"uskoo", {"proverb"}},    {"Maa", {"name"}},
           {"maa", {"noun"}},   {"maata", {"verb"}}}) {
    Headword h{word, {}};
    for (const std::string& p : pos_names) h.senses.push_back({pos(p), {p + " sense"}});
    headwords.push_back(std::move(h));
  }
  order_entries(headwords, [&](const std::string& word) {
    auto it = readings.find(word);
    return it == readings.end() ? std::vector<WordReading>{} : it->second;
  });
  auto weight = [&](std::string_view word) {
    auto it = weights.find(word);
    return it == weights.end() ? 0.0 : it->second;
  };
  // Credited in full, "kuin" weighs what its one form weighs.
  FormLineStats st = add_form_lines(headwords, weight, [&](std::string_view word) {
    // With its plain weight of 1, "kuin" would lose to "kuu" with 3 and gain a form line. The full
    // weight of 5 keeps its own sense alone.
    return word == "kuin" ? 5.0 : weight(word);
  });
  auto find = [&](const std::string& word) -> const Headword& {
    for (const Headword& h : headwords) {
      if (h.word == word) return h;
    }
    ADD_FAILURE() << "no " << word;
    return headwords.front();
  };
  // Where a headword has a reading of its own, the weights decide. "joka" at 9 against "jolla" at
  // 1 goes first; "hän" at 2 against "häntä" at 1 is likelier, but not by kClearly, so its line
  // follows. "lapsi" is a noun like "lasta", so its line leads the existing sense instead of
  // opening a new one. Clitic and participle readings are left out whatever their weight, as "jo"
  // and "tehdä" at 9 show.
  const std::vector<std::pair<std::string, std::vector<ExpectedSense>>> cases{
      {"eikä", {{"verb", {"form of ei"}}, {"adv", {"adv sense"}}, {"noun", {"noun sense"}}}},
      {"uskoo", {{"verb", {"form of uskoa"}}, {"proverb", {"proverb sense"}}}},
      {"jolla", {{"pron", {"form of joka"}}, {"noun", {"noun sense"}}}},
      {"lasta", {{"noun", {"form of lapsi", "noun sense"}}}},
      {"häntä", {{"noun", {"noun sense"}}, {"pron", {"form of hän"}}}},  // not clearly likelier
      {"kuusi", {{"num", {"num sense"}}}},      // a possessive suffix: no other reading
      {"kuin", {{"conj", {"conj sense"}}}},     // a word that does not inflect, at its fullest
      {"jokin", {{"pron", {"pron sense"}}}},    // "jo" with a clitic is no form of jo
      {"tehtävä", {{"noun", {"noun sense"}}}},  // a participle's verb is no other reading
      {"maata", {{"noun", {"form of maa"}}, {"verb", {"verb sense"}}}},  // a name: left out
  };
  for (const auto& [word, senses] : cases) {
    // If find() falls back to the first headword, the messages of expect_senses name that one; the
    // trace names the word looked for.
    SCOPED_TRACE(word);
    expect_senses(find(word), senses);
  }
  // The 6 lines split into 2 for words with no reading of their own ("eikä", "uskoo"), 3 put first
  // ("jolla", "lasta", "maata") and 1 put after ("häntä").
  EXPECT_EQ(st.lines, 6u);
  EXPECT_EQ(st.own_pos, 2u);
  EXPECT_EQ(st.other_first, 3u);
  EXPECT_EQ(st.other_after, 1u);
}

// The second noun entry joins the sense that the first one opened, although a numeral stands
// between them, so the noun stays in front.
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
  // Of 300 meanings the first 255 stay, "meaning 0" to "meaning 254", and 300 - 255 = 45 are
  // counted as cut.
  for (int i = 0; i < 300; ++i) many.senses.push_back({"meaning " + std::to_string(i), {}});
  // The text comes to 65534 + 2 = 65536 bytes, one more than the limit. A cut at 65535 would leave
  // half of the last letter, so 65534 bytes remain.
  std::string long_text(65534, 'a');
  long_text += "ä";  // two bytes across the limit: cut before the letter
  SourceEntry longer{"pitkä", "adj", {{long_text, {}}}};
  // Both the translation and the explanation come to nothing once tidied, which gives the 2 empty
  // lines and leaves the headword out.
  SourceEntry empty{"tyhjä", "n", {{"()", {" "}}}};
  auto lexicon = assemble_lexicon({many, longer, empty}, {});
  ASSERT_TRUE(lexicon.ok());
  ASSERT_EQ(lexicon->headwords.size(), 2u);
  EXPECT_EQ(lexicon->headwords[0].word, "pitkä");
  EXPECT_EQ(lexicon->headwords[0].senses[0].meanings[0], std::string(65534, 'a'));
  EXPECT_EQ(lexicon->headwords[1].senses[0].meanings.size(), kMaxMeanings);
  EXPECT_EQ(lexicon->headwords[1].senses[0].meanings.back(), "meaning 254");
  EXPECT_EQ(lexicon->stats.meanings_cut, 45u);
  EXPECT_EQ(lexicon->stats.meanings_shortened, 1u);
  EXPECT_EQ(lexicon->stats.headwords_without_meanings, 1u);
  EXPECT_EQ(lexicon->stats.empty_lines, 2u);
}

// One unknown tag fails the whole assembly rather than dropping its entry, and the message names
// both the tag and the word.
TEST(AssembleLexicon, RefusesAnUnknownPartOfSpeech) {
  auto lexicon = assemble_lexicon({{"sana", "gerund", {{"word", {}}}}}, {});
  ASSERT_FALSE(lexicon.ok());
  EXPECT_EQ(lexicon.error().message(), "unknown part of speech <gerund> of \"sana\"");
}

// Several source tags share one name, and an empty tag counts as a phrase. Tags are matched with
// their case, so "N" is unknown though "n" is a noun.
TEST(PosOfTag, MapsTheSourcesTags) {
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
  EXPECT_FALSE(pos_of_tag("N").has_value());
}

}  // namespace
}  // namespace vlm::tools::lexicon_build
