/*
 * Gathers the inflected forms that the encoder merges. analyse_word_list runs the word list
 * through the analyser on several threads, read_extra_forms reads further form and base pairs from
 * files, and add_spellings derives lower-case and prefix forms. add_spellings comes last, as it
 * builds on the results of the other two.
 */
#include "build_files.h"
#include "build_stages.h"
#include "provenance.h"
#include "voikko_analyser.h"

namespace vlm::tools::lexicon_build {

// The views borrow the headwords' strings and dangle if the vector or a word in it changes.
std::vector<std::string_view> headword_views(const std::vector<Headword>& headwords) {
  std::vector<std::string_view> out;
  out.reserve(headwords.size());
  for (const Headword& h : headwords) out.push_back(h.word);
  return out;
}

base::Result<ListedForms> analyse_word_list(const Options& o, const HeadwordStage& hw) {
  ListedForms listed;
  std::vector<std::string> words;
  {
    // The block frees the file's text as soon as the words are copied out.
    auto word_text = read_file(o.words);
    if (!word_text) return std::move(word_text).error();
    // Counts line ends, so a last line without one is not included; `words` below is the number
    // actually read.
    for (char ch : *word_text) listed.list_entries += ch == '\n';
    words = read_word_list(*word_text);
  }
  listed.words = words.size();
  say("analysing " + with_commas(words.size()) + " words on " + std::to_string(o.jobs) +
      " threads");
  {
    // This analyser serves only the plural-only search, which must be done before analyse_forms
    // uses its result. analyse_forms is given the factory to make its own.
    auto analyser = voikko_analysers()();
    if (!analyser) return std::move(analyser).error().context("starting the analyser");
    listed.plural_only =
        plural_only_headwords(headword_views(hw.lexicon.headwords), hw.ids, **analyser);
  }
  auto analysed = analyse_forms(
      words, hw.ids, listed.plural_only, voikko_analysers(), o.jobs,
      [](size_t done, size_t total) { say("  " + with_commas(done) + " / " + with_commas(total)); },
      &listed.rules, &listed.learned_pronouns);
  if (!analysed) return std::move(analysed).error();
  listed.forms = std::move(*analysed);
  // Kept apart because encode_lexicon empties `forms`.
  listed.forms_found = listed.forms.size();
  for (const FormBases& f : listed.forms) listed.multi += f.ids.size() > 1;
  return listed;
}

base::Result<ExtraForms> read_extra_forms(const Options& o, const BaseIds& ids,
                                          const CliticPronouns& learned_pronouns) {
  ExtraForms extra;
  // Room for every file up front keeps push_back from moving texts already read, so views into
  // them stay valid.
  extra.texts.reserve(o.forms.size());
  for (const std::string& path : o.forms) {
    say("reading forms from " + path);
    auto text = read_file(path);
    if (!text) return std::move(text).error();
    extra.texts.push_back(std::move(*text));
    // Pairs and statistics from all the files collect in the same two places.
    if (auto read = read_form_source(extra.texts.back(), ids, extra.pairs, extra.stats); !read) {
      return std::move(read).error().context("reading " + path);
    }
  }
  // Done once, after the last file, so that it covers the pairs of every source.
  extra.learned_pairs = remap_clitic_pronouns(extra.pairs, learned_pronouns);
  return extra;
}

void add_spellings(const HeadwordStage& hw, const ListedForms& listed, ExtraForms& extra) {
  const std::vector<std::string_view> headwords = headword_views(hw.lexicon.headwords);
  // Names are stored with a capital; a search typed in lower case finds the
  // second spelling of each of their forms.
  extra.lowered =
      lower_case_forms(headwords, listed.forms, extra.pairs, hw.english, &extra.lower_case);
  // Merged only after lower_case_forms has read the pairs. The prefix forms come later and so get
  // no lower-case variants from it.
  merge_pairs(extra.pairs, extra.lowered.pairs);
  extra.prefixes = bare_prefix_forms(headwords, hw.ids, hw.english, &extra.english_prefixes);
  merge_pairs(extra.pairs, extra.prefixes.pairs);
  // Saved as counts because encode_lexicon clears both lists.
  extra.lowered_pairs = extra.lowered.pairs.size();
  extra.prefix_forms = extra.prefixes.pairs.size();
}

}  // namespace vlm::tools::lexicon_build
