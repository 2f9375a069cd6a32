// A sample of the forms in data/ against the Finnish morphology of libvoikko:
// every base word a form leads to is the base form of one of the form's
// analyses. That holds for the word list's forms (their base words are the
// headwords among their analyses' base forms) and for the generated ones
// (kept only when an analysis names their headword), so the sample need not
// tell the sources apart. Skipped without a lexicon in data/ or without the
// morphology.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "core/lexicon/glosses.h"
#include "core/lexicon/morphology.h"
#include "data_files.h"
#include "voikko_analyser.h"

namespace vlm::lexicon {
namespace {

constexpr uint64_t kSample = 400;

TEST(DataAgainstVoikko, SampledFormsAreAnalysedWithTheirBaseWords) {
  auto fst = read_data("glosses.fst"), bin = read_data("glosses.bin");
  auto forms = read_data("inflections.fst"), multi = read_data("inflections-multi.bin");
  if (!fst || !bin || !forms || !multi) GTEST_SKIP() << "no lexicon in " << VLM_DATA_DIR;
  auto analyser = tools::open_voikko_analyser();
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

  std::vector<tools::Reading> readings;
  for (const std::string& form : sample) {
    std::vector<std::string_view> bases = lookup_form(*morphology, form);
    ASSERT_FALSE(bases.empty()) << form << " leads to no headword";
    (*analyser)->analyse(form, readings);
    for (std::string_view base : bases) {
      EXPECT_TRUE(std::any_of(readings.begin(), readings.end(),
                              [&](const tools::Reading& r) { return r.base == base; }))
          << form << " is no form of " << base;
    }
  }
}

}  // namespace
}  // namespace vlm::lexicon
