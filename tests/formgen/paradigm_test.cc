/*
 * Checks the generators that propose stems, possessive, clitic and abbreviation forms for Finnish
 * words, and the mapping from parts of speech to kinds of inflection. Lists of UTF-32 strings go
 * through utf8() so that they can be compared with plain literals. Stems, possessives and
 * abbreviations are only tested for a form being present or absent, so further candidates do no
 * harm; the clitic expectations compare whole lists, order included.
 */
#include "paradigm.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vlm::tools {
namespace {

std::vector<std::string> utf8(const std::vector<std::u32string>& v) {
  std::vector<std::string> out;
  for (const std::u32string& s : v) out.push_back(to_utf8(s));
  return out;
}

bool contains(const std::vector<std::string>& v, std::string_view s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// A word may stand in several rows, since one spelling can need stems of more than one kind:
// "kuusi" must give both "kuuse" and "kuus".
TEST(Stems, NominalStemsCoverTheStemTypes) {
  struct Case {
    std::string_view word, stem;
  } cases[] = {
      {"katu", "kadu"},         {"rengas", "renkaa"},     {"kuusi", "kuuse"},
      {"kuusi", "kuus"},        {"vesi", "vede"},         {"vesi", "vet"},
      {"kansi", "kanne"},       {"kansi", "kante"},       {"hevonen", "hevose"},
      {"hevonen", "hevosi"},    {"vastaus", "vastaukse"}, {"rakkaus", "rakkaude"},
      {"puhelin", "puhelime"},  {"rae", "rakee"},         {"kissa", "kissoi"},
      {"tytär", "tyttäre"},     {"mies", "miehe"},        {"kaunis", "kaunii"},
      {"rahaton", "rahattoma"}, {"kevät", "kevää"},       {"talo", "taloi"},
  };
  for (const Case& c : cases) {
    auto stems = utf8(nominal_stems(to_u32(c.word), harmony_of(to_u32(c.word))));
    EXPECT_TRUE(contains(stems, c.stem)) << c.word << " -> " << c.stem;
    // UTF-8 bytes sort as their code points do, so this holds exactly when the generator's own
    // UTF-32 list is sorted. Equal neighbours would pass.
    EXPECT_TRUE(std::is_sorted(stems.begin(), stems.end()));
  }
}

TEST(Stems, VerbStemsCoverTheStemTypes) {
  struct Case {
    std::string_view word, stem;
  } cases[] = {
      {"ottaa", "ota"},    {"ottaa", "ot"},         {"ottaa", "ote"},         {"juosta", "juokse"},
      {"juosta", "juoks"}, {"tarvita", "tarvitse"}, {"vanheta", "vanhene"},   {"paeta", "pakene"},
      {"haluta", "halua"}, {"pelätä", "pelkää"},    {"ajatella", "ajattele"}, {"syödä", "sö"},
  };
  for (const Case& c : cases) {
    auto stems = utf8(verb_stems(to_u32(c.word), harmony_of(to_u32(c.word))));
    EXPECT_TRUE(contains(stems, c.stem)) << c.word << " -> " << c.stem;
  }
}

// "talon" drops its n before the suffix, giving "talo" + "ni"; simply appending would give the
// refused "talonni".
TEST(Suffixes, PossessivesReplaceAFinalConsonant) {
  auto talon = utf8(possessive_candidates(U"talon", Harmony::Back));
  EXPECT_TRUE(contains(talon, "taloni"));
  EXPECT_TRUE(contains(talon, "talonsa"));
  EXPECT_FALSE(contains(talon, "talonni"));

  // The final i of "taloksi" turns to e before the suffix: "talokse" + "ni".
  auto taloksi = utf8(possessive_candidates(U"taloksi", Harmony::Back));
  EXPECT_TRUE(contains(taloksi, "talokseni"));
  EXPECT_TRUE(contains(taloksi, "talokseen"));

  // After this vowel nothing is dropped, and the suffix follows the harmony passed in, so "nsä" is
  // proposed and "nsa" is not.
  auto poydalla = utf8(possessive_candidates(U"pöydällä", Harmony::Front));
  EXPECT_TRUE(contains(poydalla, "pöydälläni"));
  EXPECT_TRUE(contains(poydalla, "pöydällänsä"));
  EXPECT_TRUE(contains(poydalla, "pöydällään"));
  EXPECT_FALSE(contains(poydalla, "pöydällänsa"));
}

TEST(Suffixes, CliticsFollowHarmony) {
  EXPECT_EQ(utf8(clitic_candidates(U"talossa", Harmony::Back)),
            (std::vector<std::string>{"talossakin", "talossakaan", "talossako", "talossahan",
                                      "talossapa"}));
  EXPECT_EQ(utf8(clitic_candidates(U"pöydällä", Harmony::Front)),
            (std::vector<std::string>{"pöydälläkin", "pöydälläkään", "pöydälläkö", "pöydällähän",
                                      "pöydälläpä"}));
}

// The clitic replaces the last k and vowel: "joka" gives "jo" + "kin". For "kaan" both harmonies
// come back, the back one first, whatever the vowels of the pronoun.
TEST(CliticPronouns, InPlaceOfAFinalKAndVowel) {
  EXPECT_EQ(clitic_pronouns("joka", "kin"), std::vector<std::string>{"jokin"});
  EXPECT_EQ(clitic_pronouns("kuka", "kaan"), (std::vector<std::string>{"kukaan", "kukään"}));
  EXPECT_EQ(clitic_pronouns("mikä", "kaan"), (std::vector<std::string>{"mikaan", "mikään"}));
  // Nothing results where the word does not end in k and a vowel, where nothing would stand before
  // that ending, or for the clitic "han".
  EXPECT_TRUE(clitic_pronouns("sinä", "kin").empty());
  EXPECT_TRUE(clitic_pronouns("ka", "kin").empty());
  EXPECT_TRUE(clitic_pronouns("joka", "han").empty());
  // The clitic is named by its back form even where the word has the front one.
  EXPECT_EQ(final_clitic("jonnekin"), "kin");
  EXPECT_EQ(final_clitic("kenellekään"), "kaan");
  EXPECT_EQ(final_clitic("mitäkaan"), "kaan");
  EXPECT_EQ(final_clitic("jonne"), "");
}

TEST(AbbreviationCandidates, EndingsAfterAColonByTheLastLettersName) {
  struct Case {
    std::u32string_view abbreviation;
    Harmony harmony;
    std::vector<std::string> proposed, not_proposed;
  };
  // The illative shows the rule: U is read "uu" and gives "EU:hun", K is read "koo" and gives
  // "YK:hon". S, read "äs", ends in a consonant and takes no h, as in "HS:ään". A digit follows
  // its numeral, 3 ("kolme") giving "MP3:een".
  const Case cases[] = {
      {U"EU",
       Harmony::Back,
       {"EU:n", "EU:ssa", "EU:hun", "EU:ta", "EU:iden", "EU:t"},
       {"EU:hon", "EU:hen", "EU:a", "EU:ssä"}},
      {U"YK", Harmony::Back, {"YK:hon", "YK:lla", "YK:ta"}, {"YK:hun", "YK:a"}},
      {U"tv", Harmony::Front, {"tv:hen", "tv:ssä", "tv:tä", "tv:ksi"}, {"tv:hyn", "tv:ssa"}},
      {U"USA", Harmony::Back, {"USA:han", "USA:sta", "USA:kin"}, {"USA:hun"}},
      {U"HS", Harmony::Front, {"HS:ään", "HS:ää", "HS:ssä"}, {"HS:hen", "HS:tä"}},
      {U"MP3", Harmony::Back, {"MP3:een", "MP3:a", "MP3:lla"}, {"MP3:hen"}},
      {U"Å", Harmony::Back, {"Å:hon"}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got = utf8(abbreviation_candidates(c.abbreviation, c.harmony));
    for (const std::string& f : c.proposed) EXPECT_TRUE(contains(got, f)) << f;
    for (const std::string& f : c.not_proposed) EXPECT_FALSE(contains(got, f)) << f;
  }
  EXPECT_TRUE(abbreviation_candidates(U"", Harmony::Back).empty());
}

// Dictionary names and Finnish class names lead to the same kinds. An adverb sets none of them,
// and "nimisana_laatusana" is nominal without being comparable.
TEST(Kinds, FromNamesAndClasses) {
  EXPECT_TRUE(kinds_from_pos("noun").nominal);
  EXPECT_TRUE(kinds_from_pos("adj").comparable);
  EXPECT_TRUE(kinds_from_pos("verb").verb);
  EXPECT_FALSE(kinds_from_pos("adv").any());
  EXPECT_FALSE(kinds_from_pos("").any());
  EXPECT_TRUE(kinds_from_class("laatusana").comparable);
  EXPECT_TRUE(kinds_from_class("nimisana_laatusana").nominal);
  EXPECT_FALSE(kinds_from_class("nimisana_laatusana").comparable);
  EXPECT_TRUE(kinds_from_class("paikannimi").nominal);
  EXPECT_TRUE(kinds_from_class("teonsana").verb);
  EXPECT_FALSE(kinds_from_class("seikkasana").any());
  EXPECT_TRUE(kinds_from_pos("abbrev").abbreviation);
  EXPECT_TRUE(kinds_from_class("lyhenne").abbreviation);
  EXPECT_FALSE(kinds_from_pos("noun").abbreviation);
}

}  // namespace
}  // namespace vlm::tools
