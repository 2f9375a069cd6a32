#include "inflect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "stub_analyser.h"

namespace vlm::tools {
namespace {

bool contains(const std::vector<std::string>& v, std::string_view s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(Inflect, KeepsExactlyTheConfirmedCandidates) {
  StubAnalyser stub;
  stub.forms("talo", {"talo", "talossa", "taloissa", "taloissamme", "taloissammekin"});
  stub.know("talossa", "talossa");  // a second reading with another base does no harm
  stub.know("talon", "talonen");    // a form of another base is not kept
  Inflection got = inflect("talo", kinds_from_pos("noun"), stub);
  EXPECT_EQ(got.forms, (std::vector<std::string>{"talo", "taloissa", "taloissamme",
                                                 "taloissammekin", "talossa"}));
  EXPECT_EQ(got.analysed, stub.asked.size());
}

TEST(Inflect, SuffixesOnlyOnConfirmedForms) {
  StubAnalyser stub;
  // "talolla" is no form here, so nothing may be built on it, even where the
  // analyser would take the longer string.
  stub.forms("talo", {"talo", "talossa", "talossani", "talossanikin", "talollakin", "talollani"});
  Inflection got = inflect("talo", kinds_from_pos("noun"), stub);
  EXPECT_TRUE(contains(got.forms, "talossani"));
  EXPECT_TRUE(contains(got.forms, "talossanikin"));
  EXPECT_FALSE(contains(got.forms, "talollakin"));
  EXPECT_FALSE(contains(got.forms, "talollani"));
  EXPECT_FALSE(contains(stub.asked, "talollakin"));
  EXPECT_TRUE(contains(stub.asked, "talolla"));
}

TEST(Inflect, EachCandidateAnalysedOnce) {
  StubAnalyser stub;
  stub.forms("koira", {"koira", "koiran", "koirassa", "koirille", "koirillekin"});
  inflect("koira", kinds_from_pos("noun"), stub);
  std::set<std::string> distinct(stub.asked.begin(), stub.asked.end());
  EXPECT_EQ(distinct.size(), stub.asked.size());
}

TEST(Inflect, GradationBothWays) {
  StubAnalyser katu;
  katu.forms("katu", {"katu", "kadun", "kadulla", "katuun"});
  EXPECT_EQ(inflect("katu", kinds_from_pos("noun"), katu).forms,
            (std::vector<std::string>{"kadulla", "kadun", "katu", "katuun"}));

  StubAnalyser rengas;
  rengas.forms("rengas", {"rengas", "renkaassa", "renkaita"});
  EXPECT_EQ(inflect("rengas", kinds_from_pos("noun"), rengas).forms,
            (std::vector<std::string>{"rengas", "renkaassa", "renkaita"}));
}

TEST(Inflect, VowelHarmonyOfTheHeadword) {
  StubAnalyser stub;
  stub.forms("pöytä", {"pöytä", "pöydässä", "pöydällä", "pöydälläkin", "pöydalla", "pöydällakin"});
  auto forms = inflect("pöytä", kinds_from_pos("noun"), stub).forms;
  EXPECT_EQ(forms, (std::vector<std::string>{"pöydällä", "pöydälläkin", "pöydässä", "pöytä"}));
  EXPECT_FALSE(contains(stub.asked, "pöydalla"));
}

TEST(Inflect, HarmonyOfTheLastCompoundPart) {
  StubAnalyser stub;
  stub.know("kirjahylly", "kirjahylly", "nimisana", "=ppppp=ppppp");
  stub.forms("kirjahylly", {"kirjahyllyllä", "kirjahyllylla"});
  EXPECT_EQ(inflect("kirjahylly", kinds_from_pos("noun"), stub).forms,
            (std::vector<std::string>{"kirjahylly", "kirjahyllyllä"}));
  EXPECT_FALSE(contains(stub.asked, "kirjahyllylla"));

  // A last part of e and i alone: both harmonies are tried.
  StubAnalyser open;
  open.know("adverbi", "adverbi", "nimisana", "=pp=ppppp");
  open.forms("adverbi", {"adverbina", "adverbinakin"});
  EXPECT_EQ(inflect("adverbi", kinds_from_pos("noun"), open).forms,
            (std::vector<std::string>{"adverbi", "adverbina", "adverbinakin"}));
  EXPECT_TRUE(contains(open.asked, "adverbinä"));
}

// A stem gets its full endings only once one of the few probe endings
// confirmed it: "ottavat" opens "otta", "otetaan" opens "ote", "ottamisen"
// opens "ottamise".
TEST(Inflect, KindsComeFromTheListAndFromTheAnalyser) {
  StubAnalyser stub;
  stub.know("ottaa", "ottaa", "teonsana");
  stub.forms("ottaa",
             {"otan", "ottavat", "otetaan", "otettiin", "ottamassa", "ottamisen", "ottamisesta"});
  EXPECT_EQ(inflect("ottaa", {}, stub).forms,
            (std::vector<std::string>{"otan", "otetaan", "otettiin", "ottaa", "ottamassa",
                                      "ottamisen", "ottamisesta", "ottavat"}));

  StubAnalyser unopened;  // no probe confirms "ote": its other forms are never tried
  unopened.know("ottaa", "ottaa", "teonsana");
  unopened.forms("ottaa", {"otettiin"});
  EXPECT_EQ(inflect("ottaa", {}, unopened).forms, std::vector<std::string>{"ottaa"});
  EXPECT_FALSE(contains(unopened.asked, "otettiin"));
}

TEST(Inflect, WordsOfNoKindAreTriedAsNominals) {
  StubAnalyser adverb;
  adverb.know("alla", "alla", "seikkasana");
  adverb.forms("alla", {"alle", "alta", "allekin", "allani"});
  EXPECT_EQ(inflect("alla", {}, adverb).forms,
            (std::vector<std::string>{"alla", "allani", "alle", "allekin", "alta"}));
}

TEST(Inflect, ComparisonOfAdjectives) {
  StubAnalyser stub;
  stub.know("suuri", "suuri", "laatusana");
  stub.forms("suuri", {"suuren", "suurempi", "suuremmassa", "suurin", "suurimpina", "suurimpien"});
  EXPECT_EQ(inflect("suuri", {}, stub).forms,
            (std::vector<std::string>{"suuremmassa", "suurempi", "suuren", "suuri", "suurimpien",
                                      "suurimpina", "suurin"}));
}

// Comparatives the analyser accepts of nouns ("ilmakäytävimpänämme") are
// no words: only an adjective sense compares, or a reading as a plain
// adjective (neither a noun-adjective nor a participle).
TEST(Inflect, NounsAreNotCompared) {
  const std::vector<std::string> compared{"kotitehtävämpi", "kotitehtävimpänä", "empaatimpi",
                                          "empaatimpana",   "dorkempi",         "dorkimpana"};
  struct Case {
    std::string word;
    WordKinds listed;
    bool compares;
  };
  for (const Case& c : {Case{"kotitehtävä", kinds_from_pos("noun"), false},
                        Case{"empaatti", kinds_from_pos("noun"), false},
                        Case{"empaatti", kinds_from_pos("adj"), true},
                        Case{"dorka", kinds_from_pos("noun"), true}}) {
    StubAnalyser stub;
    stub.know("kotitehtävä", "kotitehtävä").participle("kotitehtävä");
    stub.know("empaatti", "empaatti", "nimisana_laatusana");
    stub.forms("kotitehtävä", {"kotitehtävän", "kotitehtävämpi", "kotitehtävimpänä"});
    stub.forms("empaatti", {"empaatin", "empaatimpi", "empaatimpana"});
    stub.know("dorka", "dorka", "laatusana");
    stub.forms("dorka", {"dorkan", "dorkempi", "dorkimpana"});
    Inflection got = inflect(c.word, c.listed, stub);
    std::vector<std::string> comparatives;
    for (const std::string& f : got.forms) {
      if (contains(compared, f)) comparatives.push_back(f);
    }
    EXPECT_EQ(comparatives.empty(), !c.compares) << c.word;
    EXPECT_EQ(got.forms.size() - comparatives.size(), 2u) << c.word;  // the word, its genitive
  }
}

TEST(Inflect, NothingForAHeadwordTheAnalyserDoesNotOwn) {
  StubAnalyser unknown;
  Inflection got = inflect("xyzzy", kinds_from_pos("noun"), unknown);
  EXPECT_TRUE(got.forms.empty());
  EXPECT_EQ(got.analysed, unknown.asked.size());
  for (size_t i = 1; i < unknown.asked.size(); ++i) EXPECT_EQ(unknown.asked[i].back(), 't');

  StubAnalyser verb;  // no plural to try for a verb
  EXPECT_TRUE(inflect("xyzzyä", kinds_from_pos("verb"), verb).forms.empty());
  EXPECT_EQ(verb.asked.size(), 1u);

  StubAnalyser other;  // a comparative whose base form is another word
  other.know("parempi", "hyvä", "laatusana").know("paremman", "hyvä", "laatusana");
  EXPECT_TRUE(inflect("parempi", kinds_from_pos("adj"), other).forms.empty());
}

TEST(Inflect, PluralOnlyNouns) {
  StubAnalyser stub;  // "rilli" is no word, yet the base form of "rillit"
  stub.forms("rilli", {"rillit", "rilleissä", "rilleihin", "rilleihinkin"});
  EXPECT_EQ(inflect("rilli", kinds_from_pos("noun"), stub).forms,
            (std::vector<std::string>{"rilleihin", "rilleihinkin", "rilleissä", "rillit"}));
}

TEST(Inflect, AbbreviationsTakeCaseEndingsAfterAColon) {
  struct Case {
    std::string headword, pos, word_class;
    std::vector<std::string> known;  // read with the headword as base, besides the headword
    std::vector<std::string> kept, left_out;
  };
  const Case cases[] = {
      // Voikko's class, in the headword's spelling and in lower case; clitics
      // follow, possessive suffixes do not.
      {"EU",
       "noun",
       "lyhenne",
       {"EU:n", "EU:ssa", "EU:hun", "eu:n", "eu:ssa", "EU:nkin", "EU:ssani", "eu"},
       {"EU:n", "EU:ssa", "EU:hun", "eu:n", "eu:ssa", "EU:nkin"},
       {"EU:ssani", "eu", "EU:ssä"}},
      // All capitals, though the analyser calls it a name.
      {"USA", "name", "paikannimi", {"USA:ssa", "usa:ssa"}, {"USA:ssa", "usa:ssa"}, {}},
      // The list's part of speech; a lower-case abbreviation has one spelling.
      {"tv", "abbrev", "nimisana", {"tv:ssä", "tv:hen"}, {"tv:ssä", "tv:hen"}, {"tv:ssa"}},
      // Neither: a name written with an initial capital, an affix.
      {"Nato", "name", "nimi", {"Nato:n"}, {}, {"Nato:n"}},
      {"-n", "suffix", "lyhenne", {"-n:ää"}, {}, {"-n:ää"}},
  };
  for (const Case& c : cases) {
    StubAnalyser stub;
    stub.know(c.headword, c.headword, c.word_class);
    for (const std::string& k : c.known) stub.know(k, c.headword, c.word_class);
    std::vector<std::string> got = inflect(c.headword, kinds_from_pos(c.pos), stub).forms;
    for (const std::string& f : c.kept) EXPECT_TRUE(contains(got, f)) << c.headword << " " << f;
    for (const std::string& f : c.left_out) {
      EXPECT_FALSE(contains(got, f)) << c.headword << " " << f;
    }
  }
}

TEST(Inflect, VerbalNounsReadAsTheirVerbsFourthInfinitive) {
  struct Case {
    std::string headword;
    std::vector<std::pair<std::string, std::string>> minen;  // word, verb
    std::vector<std::string> forms;
  };
  const Case cases[] = {
      // The verb is no headword; its fourth infinitive confirms.
      {"syrjäytyminen",
       {{"syrjäytyminen", "syrjäytyä"},
        {"syrjäytymisen", "syrjäytyä"},
        {"syrjäytymistä", "syrjäytyä"},
        {"syrjäytymiseen", "syrjäytyä"},
        {"syrjäytymisessä", "syrjäytyä"},
        {"syrjäytymisessäkin", "syrjäytyä"},
        {"syrjäytymisten", "altistua"}},  // another verb's
       {"syrjäytyminen", "syrjäytymiseen", "syrjäytymisen", "syrjäytymisessä", "syrjäytymisessäkin",
        "syrjäytymistä"}},
      // No noun in -minen: a fourth infinitive reading makes no headword.
      {"syrjäytymä", {{"syrjäytymä", "syrjäytyä"}, {"syrjäytymän", "syrjäytyä"}}, {}},
  };
  for (const Case& c : cases) {
    StubAnalyser stub;
    for (const auto& [word, verb] : c.minen) stub.minen(word, verb);
    stub.know("syrjäytymisestä", "syrjäytyä", "teonsana");  // the verb, but no infinitive
    EXPECT_EQ(inflect(c.headword, kinds_from_pos("noun"), stub).forms, c.forms) << c.headword;
  }
}

}  // namespace
}  // namespace vlm::tools
