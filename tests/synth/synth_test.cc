// The synthetic lexicon at a small scale: it loads like the real one, keeps
// the shapes the stores rely on, and comes out the same for the same seed.
#include "tools/synth/synth.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "core/lexicon/expand.h"
#include "core/lexicon/fst.h"
#include "core/lexicon/glosses.h"
#include "core/lexicon/morphology.h"
#include "format/glosses_file.h"
#include "format/multi_index.h"
#include "tools/synth/finnish.h"

namespace vlm::tools::synth {
namespace {

// Passed as the headwords option and compared with the size of the loaded index. It also caps the
// base ids, which run from 0 to 1999.
constexpr size_t kHeadwords = 2000;

// The same options for each run except the seed, so two calls with one seed ask for exactly the
// same lexicon.
SynthOptions small(uint64_t seed = 7) {
  SynthOptions o;
  o.seed = seed;
  o.headwords = kHeadwords;
  o.level = 3;
  o.threads = 3;
  return o;
}

// Keeps the counts reported by the generator beside the bytes, so that the tests can compare what
// was claimed with what loads.
struct Made {
  SynthFiles files;
  SynthStats stats;
};

// Builds the lexicon on the first call and hands the same one to later callers, as the static is
// initialised once. The check is an EXPECT because the lambda returns a value, which an ASSERT
// does not allow. If generation fails, files stays default-constructed.
const Made& made() {
  static const Made m = [] {
    Made out;
    auto files = make_lexicon(small(), out.stats);
    EXPECT_TRUE(files.ok());
    if (files) out.files = std::move(*files);
    return out;
  }();
  return m;
}

TEST(SynthTest, LoadsAsTheProgramLoadsItsLexicon) {
  const SynthFiles& f = made().files;
  auto glosses = lexicon::load_glosses(f.glosses_fst, f.glosses_bin);
  ASSERT_TRUE(glosses.ok()) << base::report(glosses.error());
  // The morphology is loaded against the glosses index, so the glosses must have loaded before
  // this line dereferences them.
  auto morphology =
      lexicon::load_morphology(f.inflections_fst, f.inflections_multi, glosses->index);
  ASSERT_TRUE(morphology.ok()) << base::report(morphology.error());

  EXPECT_EQ(lexicon::len(glosses->index), kHeadwords);
  EXPECT_EQ(lexicon::len(morphology->index), made().stats.forms);
  EXPECT_EQ(glosses->records.size(), made().stats.record_area);
  EXPECT_EQ(glosses->pos_names, std::vector<std::string>(kPosNames.begin(), kPosNames.end()));

  // Record k belongs to key k: the offsets climb, and every record decodes
  // to 1 to 5 senses of 1 to 25 meanings.
  lexicon::KeyStream keys = lexicon::stream(glosses->index);
  // Empty until the first key has been read, since the first offset has no predecessor to exceed.
  std::optional<uint64_t> last;
  while (std::optional<lexicon::KeyValue> kv = lexicon::next(keys)) {
    ASSERT_TRUE(base::is_valid_utf8(kv->key));
    if (last) {
      // Strictly greater: two keys that shared one record would fail here, as would records out of
      // key order.
      EXPECT_GT(kv->value, *last);
    }
    last = kv->value;
    const std::optional<format::Entry> entry = lexicon::glosses_get(*glosses, kv->key);
    ASSERT_TRUE(entry) << kv->key;
    EXPECT_GE(entry->size(), 1u);
    EXPECT_LE(entry->size(), 5u);
    for (const format::Sense& sense : *entry) {
      EXPECT_GE(sense.meanings.size(), 1u);
      EXPECT_LE(sense.meanings.size(), 25u);
      for (const std::string& m : sense.meanings) EXPECT_LE(m.size(), 616u);
    }
  }
}

TEST(SynthTest, EveryFormResolvesAndMultiEntriesLookReal) {
  const SynthFiles& f = made().files;
  auto glosses = lexicon::load_glosses(f.glosses_fst, f.glosses_bin);
  ASSERT_TRUE(glosses.ok());
  auto morphology =
      lexicon::load_morphology(f.inflections_fst, f.inflections_multi, glosses->index);
  ASSERT_TRUE(morphology.ok());

  lexicon::KeyStream forms = lexicon::stream(morphology->index);
  size_t shared = 0;
  while (std::optional<lexicon::KeyValue> kv = lexicon::next(forms)) {
    auto bases = lexicon::resolve_bases(*morphology, kv->value);
    ASSERT_TRUE(bases.ok()) << kv->key;
    ASSERT_FALSE(bases->empty());
    // The comparison adds 1 for a form with several bases and 0 for a form with one.
    shared += bases->size() > 1;
  }
  EXPECT_GT(shared, 0u);

  auto multi = format::parse_multi_index(f.inflections_multi);
  ASSERT_TRUE(multi.ok());
  EXPECT_EQ(multi->offsets.size(), made().stats.multi_entries);
  // Walks the multi-index by entry number rather than through the forms, so an entry that no form
  // points to is checked too.
  for (uint32_t e = 0; e < multi->offsets.size(); ++e) {
    const std::vector<uint32_t> ids = *format::multi_entry(multi->body, multi->offsets, e);
    ASSERT_GE(ids.size(), 2u);
    ASSERT_LE(ids.size(), 35u);
    // Strict ascent rules out duplicate ids as well as disorder. It also makes the last id the
    // largest, so the single comparison after the loop bounds the whole entry.
    for (size_t i = 1; i < ids.size(); ++i) ASSERT_LT(ids[i - 1], ids[i]);
    ASSERT_LT(ids.back(), kHeadwords);
  }
}

// The phrase finder must meet headwords and forms in the meanings.
TEST(SynthTest, MeaningsNameHeadwordsAndForms) {
  const SynthFiles& f = made().files;
  auto glosses = lexicon::load_glosses(f.glosses_fst, f.glosses_bin);
  ASSERT_TRUE(glosses.ok());
  auto morphology =
      lexicon::load_morphology(f.inflections_fst, f.inflections_multi, glosses->index);
  ASSERT_TRUE(morphology.ok());

  size_t linked = 0, via_form = 0;
  for (const std::string& word : morphology->base_words) {
    const std::optional<format::Entry> entry = lexicon::glosses_get(*glosses, word);
    ASSERT_TRUE(entry);
    // The word whose entry is being read goes in as already seen.
    const lexicon::SeenSet seen{word};
    for (const format::Sense& sense : *entry) {
      for (const std::string& m : sense.meanings) {
        for (const lexicon::Link& link : lexicon::links_of_line(*glosses, *morphology, m, seen)) {
          ++linked;
          // Counts links whose target is spelled differently from the text they cover. A link from
          // 3 to 8 covers the five bytes from offset 3; if they equal the target, the text named
          // the headword itself and nothing is added.
          via_form += link.target != m.substr(link.start, link.end - link.start);
        }
      }
    }
  }
  // 2000 / 20 is 100, so at least 101 links are needed; for links through a form, one is enough.
  EXPECT_GT(linked, kHeadwords / 20);
  EXPECT_GT(via_form, 0u);
}

// Both runs ask for three threads, so equal bytes also mean that the order in which threads finish
// does not show in the files.
TEST(SynthTest, SameSeedSameBytes) {
  SynthStats stats;
  auto again = make_lexicon(small(), stats);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again->glosses_fst, made().files.glosses_fst);
  EXPECT_EQ(again->glosses_bin, made().files.glosses_bin);
  EXPECT_EQ(again->inflections_fst, made().files.inflections_fst);
  EXPECT_EQ(again->inflections_multi, made().files.inflections_multi);

  auto other = make_lexicon(small(8), stats);
  ASSERT_TRUE(other.ok());
  // One differing file is enough to show that the seed matters; the other three are not compared.
  EXPECT_NE(other->glosses_fst, made().files.glosses_fst);
}

}  // namespace
}  // namespace vlm::tools::synth
