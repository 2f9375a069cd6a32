// A sample of the forms in data/ against the Finnish morphology of libvoikko:
// every base word a form leads to is one the builder's rules give for the
// form's analyses (see reading_bases: their base forms that are headwords,
// a participle's verb, the pronoun a clitic makes, a plural-only headword),
// or the form is a name's lower-case spelling, a prefix without its hyphen or
// a form of a verbal noun in -minen read, as the noun is, as its verb's.
// That holds for the word list's forms and for the generated ones (kept only
// when an analysis names their headword), so the sample need not tell the
// sources apart. Skipped without a lexicon in data/ or without the
// morphology.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "base/utf8.h"
#include "core/lexicon/glosses.h"
#include "core/lexicon/morphology.h"
#include "data_files.h"
#include "forms.h"
#include "voikko_analyser.h"

namespace vlm::lexicon {
namespace {

constexpr uint64_t kSample = 400;

// What the analyser makes of Voikko's readings: a participle's verb from
// the stem it carries where the root code names another verb, and a
// pronoun's clitic where the case ending holds it unnamed, and the plain
// pronoun a clitic pronoun's word is without its clitic.
TEST(VoikkoAnalyser, NamesTheVerbAndTheCliticAWordCarries) {
  auto analyser = tools::lexicon_build::voikko_analysers()();
  if (!analyser.ok()) GTEST_SKIP() << analyser.error().message();
  struct Case {
    const char* form;
    const char* base;
    const char* verb;
    const char* clitic;
  };
  for (const Case& c : {
           Case{"epäillyt", "epäilty", "epäillä", ""},  // the root code says evätä
           Case{"epäilevä", "epäilevä", "epäillä", ""},
           Case{"evätty", "evätty", "evätä", ""},
           Case{"muodostuneet", "muodostunut", "muodostua", ""},  // not muodostaa
           Case{"tehtäviä", "tehtävä", "tehdä", ""},
           Case{"tekemisissään", "tekeminen", "tehdä", ""},  // a verbal noun: the noun first
           Case{"syrjäytymisen", "syrjäytyminen", "syrjäytyä", ""},
           Case{"mistään", "mikä", "", "kaan"},
           Case{"missään", "mikä", "", "kaan"},
           Case{"mitkään", "mikä", "", "kaan"},
           Case{"kenellekään", "ken", "", "kaan"},
           Case{"mitään", "mikään", "", ""},  // the pronoun of its own
           Case{"missä", "mikä", "", ""},
       }) {
    bool found = false;
    for (const tools::lexicon_build::Analysis& a : (*analyser)->analyse(c.form)) {
      found |= a.base == c.base && a.verb == c.verb && a.clitic == c.clitic;
    }
    EXPECT_TRUE(found) << c.form;
  }
  // A pronoun of its own with a clitic: the plain pronoun its word is without it.
  for (auto [form, plain] :
       {std::pair{"ketään", "ken"}, std::pair{"ketkään", "ken"}, std::pair{"minkään", "mikä"}}) {
    bool found = false;
    for (const tools::lexicon_build::Analysis& a : (*analyser)->analyse(form)) {
      found |= a.plain_pronoun == plain;
    }
    EXPECT_TRUE(found) << form;
  }
}

TEST(DataAgainstVoikko, SampledFormsAreAnalysedWithTheirBaseWords) {
  auto fst = read_data("glosses.fst"), bin = read_data("glosses.bin");
  auto forms = read_data("inflections.fst"), multi = read_data("inflections-multi.bin");
  if (!fst || !bin || !forms || !multi) GTEST_SKIP() << "no lexicon in " << VLM_DATA_DIR;
  auto analyser = tools::lexicon_build::voikko_analysers()();
  if (!analyser.ok()) GTEST_SKIP() << analyser.error().message();
  auto glosses = load_glosses(*fst, *bin);
  ASSERT_TRUE(glosses.ok()) << base::report(glosses.error());
  auto morphology = load_morphology(*forms, *multi, glosses->index);
  ASSERT_TRUE(morphology.ok()) << base::report(morphology.error());

  // Evenly spread over the key order, so every run checks the same forms.
  const uint64_t step = std::max<uint64_t>(1, len(morphology->index) / kSample);
  std::vector<std::string> sample{"koirillekin", "taloissammekin", "kuusessa", "koirille"};
  KeyStream keys = stream(morphology->index);
  uint64_t position = 0;
  while (auto kv = next(keys)) {
    if (position++ % step == step / 2) sample.emplace_back(kv->key);
  }
  ASSERT_GE(sample.size(), std::min<uint64_t>(kSample, len(morphology->index)));

  tools::lexicon_build::BaseIds ids;
  std::vector<std::string_view> headwords(morphology->base_words.begin(),
                                          morphology->base_words.end());
  for (size_t i = 0; i < headwords.size(); ++i) ids.emplace(headwords[i], uint32_t(i));
  const tools::lexicon_build::PluralOnly plural_only =
      tools::lexicon_build::plural_only_headwords(headwords, ids, **analyser);

  for (const std::string& form : sample) {
    std::vector<std::string_view> bases = lookup_form(*morphology, form);
    ASSERT_FALSE(bases.empty()) << form << " leads to no headword";
    std::vector<uint32_t> derived;
    for (const auto& reading : (*analyser)->analyse(form)) {
      tools::lexicon_build::reading_bases(reading, ids, plural_only, derived);
    }
    for (std::string_view headword : bases) {
      auto id = ids.find(headword);
      ASSERT_NE(id, ids.end()) << headword;
      bool from_readings = std::find(derived.begin(), derived.end(), id->second) != derived.end();
      size_t end = 0;
      base::decode_utf8(headword, end);
      std::string_view first = headword.substr(0, end);
      bool name_in_lower_case =
          base::to_lower_full(first) != first && base::to_lower_full(form) == form;
      bool bare_prefix = headword.size() == form.size() + 1 && headword.starts_with(form) &&
                         headword.ends_with('-');
      // A verbal noun in -minen that the morphology reads as its verb's
      // fourth infinitive, as it reads the form.
      bool verbal_noun = false;
      if (!from_readings && headword.ends_with("minen")) {
        for (const auto& own : (*analyser)->analyse(std::string(headword))) {
          for (const auto& reading : (*analyser)->analyse(form)) {
            verbal_noun |= own.base != headword && reading.base == own.base;
          }
        }
      }
      EXPECT_TRUE(from_readings || name_in_lower_case || bare_prefix || verbal_noun)
          << form << " is no form of " << headword;
    }
  }
}

}  // namespace
}  // namespace vlm::lexicon
