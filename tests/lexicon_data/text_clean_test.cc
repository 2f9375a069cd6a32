/*
 * Pins down how raw dictionary text is turned into plain lines, headwords and translations, each
 * through tables of input and expected output. The three cleaners differ in strictness: clean_line
 * repairs what it can, clean_headword keeps punctuation at the edges because it may belong to the
 * word, and clean_translation returns an empty string for text it cannot use. Many rows come in
 * pairs, a fault to mend beside a similar form that must stay, so a wider rule tends to break a
 * neighbouring row.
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
  // A # right after a word cuts off the rest as a link anchor, but one after a space is text. A
  // stray }} takes the template remains before it along, unless a parenthesis is open, which it
  // then closes. No-break spaces survive inside a number and go at the end of a line. Control
  // characters are removed, and a byte that is not UTF-8 becomes U+FFFD.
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

TEST(CleanLine, ClosesTheGapsOfCutTemplates) {
  // A word such as -suvun needs a name before it. After a lower-case word like "kuuluva", or at
  // the start, the name was lost and the hyphenated word goes too; after Chondrostoma it stays.
  // Other hyphenated words, such as -laji and -juoman, are kept even without a name. A space
  // before a lone full stop is closed, but not one before an ellipsis.
  const Case cases[] = {
      {"heimoon kuuluva päiväpetolintu . Heimossa on sukuja",
       "heimoon kuuluva päiväpetolintu. "
       "Heimossa on sukuja"},
      {"hirvieläin, . Suomessa riistaeläin.", "hirvieläin. Suomessa riistaeläin."},
      {"peuran alalaji, .", "peuran alalaji."},
      {"alasukuun () kuuluva -suvun puulaji", "alasukuun kuuluva puulaji"},
      {"eräiden -suvun kasvien nimitys", "eräiden kasvien nimitys"},
      {"-suvun kasvi", "kasvi"},
      {"(yleisesti) -suvun matarakasvi", "(yleisesti) matarakasvi"},
      {"jonkin -heimon eläimistä, -alalahkoon kuuluva", "jonkin eläimistä, -alalahkoon kuuluva"},
      {"huulikalojen heimoon kuuluvan -suvun ainoa laji",
       "huulikalojen heimoon kuuluvan ainoa laji"},
      // Finnish orthography, not gaps.
      {"Chondrostoma -suvun kala", "Chondrostoma -suvun kala"},
      {"Clostridium tetani -bakteerin aiheuttama", "Clostridium tetani -bakteerin aiheuttama"},
      {"mate-kasvin ja -juoman", "mate-kasvin ja -juoman"},
      {"kasvi- ja -heimo", "kasvi- ja -heimo"},
      {"herhiläisten sukuun kuuluva -laji", "herhiläisten sukuun kuuluva -laji"},
      {"-luokkalainen", "-luokkalainen"},
      {"Mt. Everest ... ja niin edelleen", "Mt. Everest ... ja niin edelleen"},
  };
  for (const Case& c : cases) EXPECT_EQ(clean_line(c.input), c.expected) << c.input;
  // The counter is optional and adds up over calls. The first two lines have one gap each and the
  // third has none, which gives 2.
  CleanCounts counts;
  clean_line("lintu . Heimossa", &counts);
  clean_line("kuuluva -suvun puulaji", &counts);
  clean_line("Chondrostoma -suvun kala", &counts);
  EXPECT_EQ(counts.gaps_closed, 2u);
}

TEST(CleanHeadword, KeepsEdgePunctuationOfTheWord) {
  // clean_line drops a comma or colon at the edge, but here a hyphen at either end marks a prefix
  // or suffix and must survive. Only the spacing is tidied.
  EXPECT_EQ(clean_headword("aero-"), "aero-");
  EXPECT_EQ(clean_headword("-heimoinen"), "-heimoinen");
  EXPECT_EQ(clean_headword("  Abu   Dhabi "), "Abu Dhabi");
  EXPECT_EQ(clean_headword("kivi, paperi, sakset"), "kivi, paperi, sakset");
}

TEST(CleanTranslation, KeepsWordsAndDropsNotation) {
  // A balanced remark in parentheses is removed and the rest kept. Dots standing for a gap, a plus
  // sign, a tilde or an unpaired parenthesis show a pattern and not a word, so the whole text is
  // refused. The full stops in "1. Aik." are no such sign.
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
