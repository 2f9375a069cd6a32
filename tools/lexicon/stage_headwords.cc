#include <filesystem>

#include "base/text.h"
#include "base_order.h"
#include "build_files.h"
#include "build_stages.h"
#include "english_weights.h"
#include "offensive_english.h"
#include "provenance.h"
#include "voikko_analyser.h"

namespace vlm::tools::lexicon_build {
namespace {

// What orders and labels the English meanings.
base::Result<MeaningInputs> read_meaning_inputs(const Options& o) {
  MeaningInputs inputs;
  auto lists = read_frequency_lists(o.english_frequency);
  if (!lists) return std::move(lists).error();
  inputs.english_weights = english_weights(*lists);
  if (!o.offensive_english.empty()) {
    auto text = read_file(o.offensive_english);
    if (!text) return std::move(text).error();
    auto words = parse_offensive_words(*text);
    if (!words) return std::move(words).error().context("reading " + o.offensive_english);
    inputs.offensive_words = std::move(*words);
  }
  return inputs;
}

}  // namespace

base::Result<HeadwordStage> build_headwords(const Options& o) {
  say("reading " + o.fin_eng);
  auto fin_eng = read_dictionary(o.fin_eng);
  if (!fin_eng) return std::move(fin_eng).error();
  say("reading " + o.eng_fin);
  auto eng_fin = read_dictionary(o.eng_fin);
  if (!eng_fin) return std::move(eng_fin).error();
  auto word_analyser = voikko_analysers()();
  if (!word_analyser) return std::move(word_analyser).error();
  auto is_word = [&](std::string_view word) {
    return !(*word_analyser)->analyse(std::string(word)).empty();
  };
  auto meaning_inputs = read_meaning_inputs(o);
  if (!meaning_inputs) return std::move(meaning_inputs).error();
  auto lexicon = assemble_lexicon(*fin_eng, *eng_fin, is_word, *meaning_inputs);
  if (!lexicon) return std::move(lexicon).error();
  HeadwordStage hw{std::move(*lexicon), {}, {}, {}};
  // As written: "USA" of the English side is no English word "usa".
  for (const SourceEntry& e : *eng_fin) {
    const std::string& w = e.headword;
    if (w.find(' ') == std::string::npos && base::to_lower_full(w) == w) hw.english.insert(w);
  }
  fin_eng->clear();
  eng_fin->clear();
  say("ordering senses");
  // A headword's readings lead to base words by the same rules as the forms
  // of the word list, so that "form of" names the headword a search of that
  // form would find ("jotakin": jokin, not joka).
  hw.ids = base_ids(hw.lexicon.headwords);
  std::vector<uint32_t> reading_ids, verb_ids;
  hw.entry_stats = order_entries(hw.lexicon.headwords, [&](const std::string& word) {
    std::vector<WordReading> out;
    for (const Analysis& a : (*word_analyser)->analyse(word)) {
      reading_ids.clear();
      verb_ids.clear();
      reading_bases(a, hw.ids, {}, reading_ids, &verb_ids);
      if (reading_ids.empty()) out.push_back({a.base, a.word_class});
      for (uint32_t id : reading_ids) {
        out.push_back({hw.lexicon.headwords[id].word, a.word_class, false, a.possessive});
      }
      // A verbal noun is its verb's infinitive too, a noun by its use; a
      // participle is no form of its verb.
      for (uint32_t id : verb_ids) {
        out.push_back({hw.lexicon.headwords[id].word, a.verbal_noun ? a.word_class : "teonsana",
                       !a.verbal_noun});
      }
    }
    return out;
  });
  say(with_commas(hw.lexicon.headwords.size()) + " headwords");
  std::filesystem::create_directories(o.work);
  if (auto written = write_file(std::filesystem::path(o.work) / "headwords.tsv",
                                headwords_tsv(hw.lexicon.headwords));
      !written) {
    return std::move(written).error();
  }
  return hw;
}

}  // namespace vlm::tools::lexicon_build
