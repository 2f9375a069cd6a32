/*
 * Encodes the glosses and the inflection index, and gathers the figures reported about them. The
 * merged forms are walked twice: the first walk weighs the base words, the second orders each
 * form's bases by those weights and encodes them. Between the walks the "form of" lines are added
 * and the glosses encoded. The form lists are emptied after the second walk, so later stages must
 * use the counts and tables saved in the result.
 */
#include "base_order.h"
#include "build_stages.h"
#include "provenance.h"

namespace vlm::tools::lexicon_build {
namespace {

// The cuts of the frequency lists that coverage is measured at.
const std::vector<size_t> kCoverageTops{1000, 10000};

}  // namespace

base::Result<Encoded> encode_lexicon(const Options& o, HeadwordStage& hw,
                                     const std::vector<FrequencyList>& frequency,
                                     ListedForms& listed, ExtraForms& extra) {
  const std::vector<Headword>& headwords = hw.lexicon.headwords;
  say("encoding " + with_commas(listed.forms.size()) + " analysed and " +
      with_commas(extra.pairs.size()) + " extra forms");
  // Two passes: the weights of the base words first, then the forms with
  // their base words in that order.
  const WordWeights weights = word_weights(frequency);
  // One weight for each headword, indexed by its id.
  LemmaWeights lemma_weights(weights, headwords.size());
  if (auto weighed = merge_forms(
          listed.forms, extra.pairs,
          [&](std::string_view form, std::span<const uint32_t> b, std::span<const uint32_t>) {
            lemma_weights.add(form, b);
            return base::Status{};
          });
      !weighed) {
    return std::move(weighed).error();
  }
  // The weights are read only from here on, once every form has been added.
  lemma_weights.finish();
  // A "form of" line names the likeliest base first, as a form's bases are.
  // A headword that does not inflect ("kuin") is weighed at its fullest.
  const FormLineStats form_lines = add_form_lines(
      hw.lexicon.headwords,
      [&](std::string_view word) {
        auto it = hw.ids.find(word);
        return it == hw.ids.end() ? 0.0 : lemma_weights.of(it->second);
      },
      [&](std::string_view word) {
        auto it = hw.ids.find(word);
        return it == hw.ids.end() ? 0.0 : lemma_weights.full(it->second);
      });
  say("encoding glosses");
  // Must follow add_form_lines: `headwords` refers to the same vector, so the glosses include the
  // new lines.
  auto glosses = encode_glosses(headwords, o.level);
  if (!glosses) return std::move(glosses).error();
  // Sized for the largest cut, so the smaller one is covered too.
  CommonWords common(frequency, kCoverageTops.back());
  for (const Headword& h : headwords) common.saw(h.word);
  InflectionEncoder encoder;
  decltype(Encoded::top_bases) top_bases;
  for (const FrequencyList& list : frequency) {
    for (size_t r = 0; r < std::min(kBaseCheckTop, list.words.size()); ++r) {
      // Only creates empty entries. The second walk fills those whose form it meets; a word that
      // is no known form keeps an empty list.
      top_bases.try_emplace(list.words[r]);
    }
  }
  // Views into the headwords, which must not change while the walk below uses them.
  const std::vector<std::string_view> words = headword_views(headwords);
  std::vector<uint32_t> ordered;
  size_t colon_forms = 0, by_clitic = 0, by_case = 0, by_participle = 0;
  std::vector<bool> reached(headwords.size());
  auto merged = merge_forms(
      listed.forms, extra.pairs,
      [&](std::string_view form, std::span<const uint32_t> b, std::span<const uint32_t> late) {
        common.saw(form);
        colon_forms += form.find(':') != std::string_view::npos;
        // Marks every base some form leads to; the count of "minen" headwords with forms is taken
        // from this.
        for (uint32_t id : b) reached[id] = true;
        ordered.assign(b.begin(), b.end());
        // Reorders `ordered` in place and returns a set of bits, so one form can add to several of
        // the counters below.
        unsigned changed = order_bases(ordered, lemma_weights, {form, &words, late});
        by_clitic += (changed & kByClitic) != 0;
        by_case += (changed & kByCase) != 0;
        by_participle += (changed & kByParticiple) != 0;
        if (auto top = top_bases.find(form); top != top_bases.end()) top->second = ordered;
        // The encoder needs forms in ascending byte order, so this relies on merge_forms visiting
        // them that way. Its status is passed back, and a failure comes out as the error of
        // `merged`.
        return encoder.add(form, ordered);
      });
  if (!merged) return std::move(merged).error();
  // Frees the large form lists before the remaining work. The pairs go before the texts they were
  // read from.
  listed.forms = {};
  extra.pairs = {};
  extra.texts = {};
  extra.lowered = {};
  extra.prefixes = {};
  // Coverage is measured only now, when `common` has seen both the headwords and every merged
  // form.
  Encoded encoded{
      std::move(*glosses), {}, *merged, measure_coverage(frequency, kCoverageTops, common)};
  encoded.colon_forms = colon_forms;
  encoded.form_lines = form_lines;
  encoded.base_weights.resize(headwords.size());
  // Copied out because lemma_weights ends with this function, while check_base_order still needs
  // the weights.
  for (uint32_t id = 0; id < headwords.size(); ++id)
    encoded.base_weights[id] = lemma_weights.of(id);
  encoded.by_clitic = by_clitic;
  encoded.by_case = by_case;
  encoded.by_participle = by_participle;
  encoded.top_bases = std::move(top_bases);
  for (size_t id = 0; id < headwords.size(); ++id) {
    if (!headwords[id].word.ends_with("minen")) continue;
    ++encoded.minen_headwords;
    encoded.minen_with_forms += reached[id];
  }
  for (const ListCoverage& c : encoded.coverage) {
    std::string line = c.name;
    for (const CoverageCut& cut : c.cuts) {
      line += ", top " + with_commas(cut.top) + ": " + percent_text(cut.known, cut.words);
    }
    say(line);
  }
  auto inflections = encoder.finish();
  if (!inflections) return std::move(inflections).error();
  encoded.inflections = std::move(*inflections);
  return encoded;
}

}  // namespace vlm::tools::lexicon_build
