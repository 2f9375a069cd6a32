/*
 * Pins down the letter rules that candidate forms are built from: vowel harmony, consonant
 * gradation and the joining of stem and ending. Harmony picks between back and front vowels,
 * gradation proposes variants of a stem, and attaching fills an ending's template from both. The
 * gradation tests look for single variants in the result, so extra ones pass unless a test rules
 * them out.
 */
#include "letters.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vlm::tools {
namespace {

std::vector<std::string> graded_utf8(std::string_view stem) {
  std::vector<std::string> out;
  for (const std::u32string& g : graded(to_u32(stem))) out.push_back(to_utf8(g));
  return out;
}

bool contains(const std::vector<std::string>& v, std::string_view s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// `last_part` is the index, in code points, where the last compound part starts. In "kirjatie" the
// search from 0 ends on "a" and gives Back; from 5 it sees only "tie", which has no harmonic
// vowel, and falls back to Front.
TEST(Harmony, LastHarmonicVowelOfTheLastPartDecides) {
  struct Case {
    std::string_view word;
    size_t last_part;
    Harmony want;
  } cases[] = {
      {"talo", 0, Harmony::Back},      {"pöytä", 0, Harmony::Front},
      {"meri", 0, Harmony::Front},     {"kirjahylly", 0, Harmony::Front},
      {"analyysi", 0, Harmony::Front}, {"Oulu", 0, Harmony::Back},
      {"kirjatie", 0, Harmony::Back},  {"kirjatie", 5, Harmony::Front},
      {"AUTO", 0, Harmony::Back},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(harmony_of(to_u32(c.word), c.last_part), c.want) << c.word << " " << c.last_part;
  }
}

// A last part with harmonic vowels of one sort gets that harmony alone, as "hylly" does. For a
// neutral last part the earlier vowels still count: "kirjatie" gets both harmonies because of its
// "a", while "pöytätie" has only front vowels before "tie" and stays Front. Front comes first when
// both are returned.
TEST(Harmony, MixedVowelsGetBoth) {
  EXPECT_EQ(harmonies_of(U"analyysi"), (std::vector<Harmony>{Harmony::Front, Harmony::Back}));
  EXPECT_EQ(harmonies_of(U"talo"), std::vector<Harmony>{Harmony::Back});
  EXPECT_EQ(harmonies_of(U"kirjahylly", 5), std::vector<Harmony>{Harmony::Front});
  EXPECT_EQ(harmonies_of(U"meri"), (std::vector<Harmony>{Harmony::Front, Harmony::Back}));
  EXPECT_EQ(harmonies_of(U"kirjatie", 5), (std::vector<Harmony>{Harmony::Front, Harmony::Back}));
  EXPECT_EQ(harmonies_of(U"pöytätie", 5), std::vector<Harmony>{Harmony::Front});
}

TEST(Gradation, StrongToWeak) {
  struct Case {
    std::string_view stem, weak;
  } cases[] = {
      {"kukka", "kuka"},  {"pappi", "papi"},  {"matto", "mato"},  {"jalka", "jala"},
      {"tapa", "tava"},   {"katu", "kadu"},   {"kenkä", "kengä"}, {"lampi", "lammi"},
      {"kulta", "kulla"}, {"ranta", "ranna"}, {"parta", "parra"}, {"lehti", "lehdi"},
      {"puku", "puvu"},   {"kurki", "kurji"}, {"ott", "ot"},      {"ottaa", "otaa"},
  };
  for (const Case& c : cases) EXPECT_TRUE(contains(graded_utf8(c.stem), c.weak)) << c.stem;
}

// The same function also runs the other way, since a caller can't tell which grade a stem is in:
// "tapa" gives "tava" above, and "tava" gives "tapa" here. Some strong forms gain a "k" that the
// weak stem doesn't show, as in "rae" to "rake".
TEST(Gradation, WeakToStrong) {
  struct Case {
    std::string_view stem, strong;
  } cases[] = {
      {"renga", "renka"},
      {"hamma", "hampa"},
      {"opa", "oppa"},
      {"tehda", "tehta"},
      {"kuningata", "kuningatta"},
      {"tava", "tapa"},
      {"pelä", "pelkä"},
      {"vara", "varka"},
      {"rae", "rake"},
      {"ie", "ike"},
      {"alla", "alta"},
      {"kuunne", "kuunte"},
  };
  for (const Case& c : cases) EXPECT_TRUE(contains(graded_utf8(c.stem), c.strong)) << c.stem;
}

TEST(Gradation, SpecialPlaces) {
  EXPECT_TRUE(contains(graded_utf8("aika"), "aja"));
  EXPECT_TRUE(contains(graded_utf8("poika"), "poja"));
  EXPECT_TRUE(contains(graded_utf8("koo"), "koko"));  // koota, kokoaa
  EXPECT_TRUE(contains(graded_utf8("jumpa"), "jumppa"));
  EXPECT_TRUE(contains(graded_utf8("hanke"), "hankke"));
  EXPECT_TRUE(contains(graded_utf8("aik"), "aj"));  // ajoissa
  EXPECT_TRUE(contains(graded_utf8("kaksi"), "kahdi"));
  EXPECT_TRUE(contains(graded_utf8("kaks"), "kaht"));  // kahta
}

// After "s" a "t" neither weakens nor doubles.
TEST(Gradation, NeverAfterS) {
  EXPECT_FALSE(contains(graded_utf8("musta"), "musda"));
  EXPECT_FALSE(contains(graded_utf8("musta"), "mustta"));
  EXPECT_FALSE(contains(graded_utf8("ranta"), "ranta"));  // the stem itself is not a variant
}

// Capitals in an ending are slots: "A" and "O" follow the harmony, "V" repeats the stem's last
// vowel and "C" its last consonant. So "maa" with "hVn" gives "maahan", and "tul" with "CA" gives
// "tulla". "tul" with "Vn" has no final vowel to repeat, so there is no result.
TEST(Attach, TemplatesFollowHarmonyAndTheStem) {
  struct Case {
    std::string_view stem, ending;
    Harmony harmony;
    std::string_view want;  // empty: no result
  } cases[] = {
      {"talo", "ssA", Harmony::Back, "talossa"}, {"pöydä", "llA", Harmony::Front, "pöydällä"},
      {"talo", "Vn", Harmony::Back, "taloon"},   {"maa", "hVn", Harmony::Back, "maahan"},
      {"työ", "hVn", Harmony::Front, "työhön"},  {"tul", "CA", Harmony::Back, "tulla"},
      {"men", "Cen", Harmony::Front, "mennen"},  {"puhu", "kOOn", Harmony::Back, "puhukoon"},
      {"Oslo", "Vn", Harmony::Back, "Osloon"},   {"tul", "Vn", Harmony::Back, ""},
      {"puhu", "CA", Harmony::Back, ""},
  };
  for (const Case& c : cases) {
    std::optional<std::u32string> got = attach(to_u32(c.stem), c.ending, c.harmony);
    if (c.want.empty()) {
      EXPECT_FALSE(got.has_value()) << c.stem << "+" << c.ending;
    } else {
      // ASSERT leaves the test here, so an empty optional is never dereferenced below.
      ASSERT_TRUE(got.has_value()) << c.stem << "+" << c.ending;
      EXPECT_EQ(to_utf8(*got), c.want);
    }
  }
}

}  // namespace
}  // namespace vlm::tools
