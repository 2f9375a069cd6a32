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
