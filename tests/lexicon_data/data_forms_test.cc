// The forms of the lexicon in data/ that a learner types first: participles,
// names in lower case, plural-only words and pronouns with a clitic lead to
// their headword, and the form generator's non-words are not stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "core/lexicon/glosses.h"
#include "core/lexicon/morphology.h"
#include "data_files.h"

namespace vlm::lexicon {
namespace {

class DataForms : public LexiconData {
 protected:
  std::vector<std::string> bases(const std::string& form) const {
    std::vector<std::string> out;
    for (std::string_view b : lookup_form(morphology_, form)) out.emplace_back(b);
    return out;
  }
};

bool has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST_F(DataForms, CommonFormsLeadToTheirHeadword) {
  struct Case {
    const char* form;
    const char* base;
  };
  for (const Case& c : {
           Case{"ollut", "olla"},         Case{"olevan", "olla"},
           Case{"saanut", "saada"},       Case{"tullut", "tulla"},
           Case{"tehnyt", "tehdä"},       Case{"olleet", "olla"},
           Case{"voinut", "voida"},       Case{"oleva", "olla"},
           Case{"pitänyt", "pitää"},      Case{"sanottu", "sanoa"},
           Case{"helsingin", "Helsinki"}, Case{"helsinki", "Helsinki"},
           Case{"euroopan", "Eurooppa"},  Case{"helsingissä", "Helsinki"},
           Case{"suomen", "Suomi"},       Case{"Helsingin", "Helsinki"},
           Case{"molempien", "molemmat"}, Case{"molemmille", "molemmat"},
           Case{"jonnekin", "jokin"},     Case{"jostakin", "jokin"},
           Case{"mihinkään", "mikään"},   Case{"kussakin", "kukin"},
           Case{"voivan", "voida"},       Case{"saavan", "saada"},
           Case{"kasvonsa", "kasvot"},    Case{"aivosi", "aivot"},
           Case{"pohjois", "pohjois-"},   Case{"keski", "keski-"},
       }) {
    EXPECT_TRUE(has(bases(c.form), c.base)) << c.form << " -> " << c.base;
  }
  EXPECT_FALSE(has(bases("jonnekin"), "joka"));
  EXPECT_FALSE(has(bases("sinullekin"), "sinäkin"));  // a headword, yet no pronoun of its own
  // A participle that is a headword of its own keeps it besides its verb.
  if (glosses_get(glosses_, "oleva")) {
    EXPECT_TRUE(has(bases("olevan"), "oleva"));
  }
}

// The first base of a form, as the search lists it, is the one a learner
// means: the common word before a name or an abbreviation, the headword a
// form is with a clitic, a plain reading before a participle's verb (and a
// verbal noun before its verb), and the pronoun a clitic makes.
TEST_F(DataForms, FirstBaseIsTheOneMeant) {
  struct Case {
    const char* form;
    const char* base;
  };
  for (const Case& c : {
           Case{"maassa", "maa"},
           Case{"maiden", "maa"},
           Case{"virtaa", "virta"},
           Case{"tarjoillaan", "tarjoilla"},
           Case{"minäkin", "minä"},
           Case{"silloinkin", "silloin"},
           Case{"elämää", "elämä"},
           Case{"tehtäviä", "tehtävä"},
           Case{"voimaa", "voima"},
           Case{"kuolemaa", "kuolema"},
           Case{"merkitystä", "merkitys"},
           Case{"tekemisen", "tekeminen"},  // a verbal noun before its verb
           Case{"oppimisen", "oppiminen"},
           Case{"missään", "mikään"},
           Case{"mistään", "mikään"},
           Case{"mitkään", "mikään"},
           Case{"kenenkään", "kukaan"},
           Case{"kenellekään", "kukaan"},
       }) {
    std::vector<std::string> b = bases(c.form);
    ASSERT_FALSE(b.empty()) << c.form;
    EXPECT_EQ(b.front(), c.base) << c.form;
  }
  // A form in lower case lists the common word before the abbreviation.
  for (auto [word, abbreviation] : {std::pair{"ja", "JA"}, std::pair{"tai", "TAI"}}) {
    std::vector<std::string> b = bases(word);
    auto common = std::find(b.begin(), b.end(), word);
    auto name = std::find(b.begin(), b.end(), abbreviation);
    if (name != b.end()) {
      EXPECT_LT(common, name) << word;
    }
  }
  // The verb a participle carries, not the one Voikko's root code names.
  for (const char* form : {"epäillyt", "epäilty", "epäiltyjen"}) {
    EXPECT_TRUE(has(bases(form), "epäillä")) << form;
    EXPECT_FALSE(has(bases(form), "evätä")) << form;
  }
  EXPECT_FALSE(has(bases("kenenkään"), "ken"));
}

TEST_F(DataForms, NounsHaveNoComparatives) {
  for (const char* form : {"ilmakäytävimpänämme", "empaateimmallani", "kotitehtävämpinämme",
                           "uusnorjimpiansako", "kotitehtävämpi", "ilmakäytävämpi"}) {
    EXPECT_TRUE(bases(form).empty()) << form;
  }
  EXPECT_FALSE(bases("suuremmassa").empty());  // an adjective still compares
}

// Forms that the builder's own rules add or keep out: abbreviations' case
// forms after a colon, verbal nouns in -minen whose verb is no headword, and
// no added spelling that is an English word.
TEST_F(DataForms, AbbreviationsVerbalNounsAndAddedSpellings) {
  struct Case {
    const char* form;
    const char* base;
  };
  for (const Case& c : {
           Case{"EU:n", "EU"},
           Case{"EU:ssa", "EU"},
           Case{"EU:hun", "EU"},
           Case{"eu:n", "EU"},
           Case{"YK:ssa", "YK"},
           Case{"yk:n", "YK"},
           Case{"USA:ssa", "USA"},
           Case{"usa:ssa", "USA"},
           Case{"TV:ssä", "TV"},
           Case{"tv:ssä", "TV"},
           Case{"EU:kin", "EU"},
           Case{"syrjäytymisen", "syrjäytyminen"},
           Case{"altistumisen", "altistuminen"},
           Case{"syrjäytymiseen", "syrjäytyminen"},
       }) {
    EXPECT_TRUE(has(bases(c.form), c.base)) << c.form << " -> " << c.base;
  }
  for (const char* wrong : {"EU:ssä", "tv:ssa", "EU:hyn"})
    EXPECT_TRUE(bases(wrong).empty()) << wrong;
  // English words of meaning lines that were links through an added spelling.
  for (const Case& c : {Case{"who", "WHO"}, Case{"bed", "BED"}, Case{"basic", "BASIC"},
                        Case{"but", "but-"}, Case{"spot", "spot-"}, Case{"prop", "prop-"}}) {
    EXPECT_FALSE(has(bases(c.form), c.base)) << c.form << " -> " << c.base;
  }
}

}  // namespace
}  // namespace vlm::lexicon
