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

TEST(Suffixes, PossessivesReplaceAFinalConsonant) {
  auto talon = utf8(possessive_candidates(U"talon", Harmony::Back));
  EXPECT_TRUE(contains(talon, "taloni"));
  EXPECT_TRUE(contains(talon, "talonsa"));
  EXPECT_FALSE(contains(talon, "talonni"));

  auto taloksi = utf8(possessive_candidates(U"taloksi", Harmony::Back));
  EXPECT_TRUE(contains(taloksi, "talokseni"));
  EXPECT_TRUE(contains(taloksi, "talokseen"));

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

TEST(CliticPronouns, InPlaceOfAFinalKAndVowel) {
  EXPECT_EQ(clitic_pronouns("joka", "kin"), std::vector<std::string>{"jokin"});
  EXPECT_EQ(clitic_pronouns("kuka", "kaan"), (std::vector<std::string>{"kukaan", "kukään"}));
  EXPECT_EQ(clitic_pronouns("mikä", "kaan"), (std::vector<std::string>{"mikaan", "mikään"}));
  EXPECT_TRUE(clitic_pronouns("sinä", "kin").empty());
  EXPECT_TRUE(clitic_pronouns("ka", "kin").empty());
  EXPECT_TRUE(clitic_pronouns("joka", "han").empty());
  EXPECT_EQ(final_clitic("jonnekin"), "kin");
  EXPECT_EQ(final_clitic("kenellekään"), "kaan");
  EXPECT_EQ(final_clitic("mitäkaan"), "kaan");
  EXPECT_EQ(final_clitic("jonne"), "");
}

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
}

}  // namespace
}  // namespace vlm::tools
