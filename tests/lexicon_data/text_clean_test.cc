/*
 * Checks the three text cleaners with pairs of input and exact output. clean_line repairs a line
 * of gloss text, clean_headword tidies spaces but keeps punctuation, and clean_translation returns
 * either a usable translation or an empty string. A failing row prints its input.
 */
#include "text_clean.h"

#include <gtest/gtest.h>

#include <string>

namespace vlm::tools::lexicon_build {
namespace {

struct Case {
  const char* input;
  const char* expected;
};

TEST(CleanLine, RemovesTheSourcesArtefacts) {
  // Some rows differ only in context. A # right after a word cuts off the rest, but one after a
  // space stays. A stray }} becomes ")" when a parenthesis is open, and otherwise goes together
  // with the text before it. No-break spaces survive inside a line but not at its end.
  const Case cases[] = {
      {"kotieläimeksi kesyyntynyt eläin ()", "kotieläimeksi kesyyntynyt eläin"},
      {"kuusten suvun () puu", "kuusten suvun puu"},
      {"albatrossilaji ( ), jonka yksilöt", "albatrossilaji, jonka yksilöt"},
      {"laji  tai sen yksilö", "laji tai sen yksilö"},
      {"eli , eurooppalainen", "eli, eurooppalainen"},
      {"(kielitunnus: as ) ja ( × )", "(kielitunnus: as) ja (×)"},
      {"hedelmäananas, , trooppinen", "hedelmäananas, trooppinen"},
      {"Aasiassa elävä hevoseläin,", "Aasiassa elävä hevoseläin"},
      {"perustuva:", "perustuva"},
      {"  ; alku ja loppu ;; ", "alku ja loppu"},
      {"Bardet&ndash;Biedl syndrome", "Bardet\u2013Biedl syndrome"},
      {"[[esi-isä|esi-isien]] palvonta", "esi-isien palvonta"},
      {"ilmaa raskaampi [[ilma-alus]]", "ilmaa raskaampi ilma-alus"},
      {"avoin [[linkki", "avoin linkki"},
      {"k=fi}} asiaa koskeva", "asiaa koskeva"},
      {"(anatomia}} henkitorvi", "(anatomia) henkitorvi"},
      {"}} ei yksikään", "ei yksikään"},
      {"albuminuria#Englanti", "albuminuria"},
      {"minute# Idiomit", "minute"},
      {"the #-symboli, risuaita", "the #-symboli, risuaita"},
      {"150\u00A0000 puhujaa", "150\u00A0000 puhujaa"},
      {"violetti väri:  \u00A0\u00A0", "violetti väri"},
      {"sarkain\tväli\r\nrivi", "sarkain väli rivi"},
      {"ohjaus\x01merkki\x7f", "ohjausmerkki"},
      {"C1 \xC2\x85merkki", "C1 merkki"},
      {"rikki \xFF tavu", "rikki \uFFFD tavu"},
      {"()", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(clean_line(c.input), c.expected) << c.input;
}

TEST(CleanHeadword, KeepsEdgePunctuationOfTheWord) {
  EXPECT_EQ(clean_headword("aero-"), "aero-");
  EXPECT_EQ(clean_headword("  Abu   Dhabi "), "Abu Dhabi");
  // clean_line would strip a comma or colon at the end of a line; a headword has to keep its own
  // marks.
  EXPECT_EQ(clean_headword("kivi, paperi, sakset"), "kivi, paperi, sakset");
}

TEST(CleanTranslation, KeepsWordsAndDropsNotation) {
  // Balanced parentheses vanish with their content and links shrink to their label. An unpaired
  // parenthesis or a sign such as ~, + or ... rejects the whole translation, so "muuttua
  // (yhtäkkiä" gives an empty string rather than "muuttua".
  const Case cases[] = {
      {" koira", "koira"},
      {"nousta (valtaan)", "nousta"},
      {"(filmin) kehittäjä", "kehittäjä"},
      {"pahoinpidellä ([[raa’asti]])", "pahoinpidellä"},
      {"[[täysi-ikäisyys|täysi-ikäisyyden]] ikäraja", "täysi-ikäisyyden ikäraja"},
      {"puhutko englantia?", "puhutko englantia?"},
      {"1. Aik.", "1. Aik."},
      {"olla ...[[-vuotias]]", ""},
      {"olla + third active infinitive", ""},
      {"hostata ~ samalla palvelimella", ""},
      {"muuttua (yhtäkkiä", ""},
      {"väärin)", ""},
      {"(vain huomautus)", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(clean_translation(c.input), c.expected) << c.input;
}

}  // namespace
}  // namespace vlm::tools::lexicon_build
