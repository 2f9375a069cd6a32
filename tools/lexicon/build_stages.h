// The builder's stages, in the order main runs them: the headwords from the
// dictionaries, the forms of the word list, the extra forms and the
// spellings the builder adds, the encoded files, and what is written of them.
// Each stage leaves what the later ones read; the encoding stage empties the
// forms once they are encoded, keeping their counts.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/result.h"
#include "base_check.h"
#include "build_options.h"
#include "coverage.h"
#include "entries.h"
#include "forms.h"
#include "frequency.h"
#include "lexicon.h"
#include "output.h"

namespace vlm::tools::lexicon_build {

// Progress lines on standard error.
void say(const std::string& line);

// The headwords by base id; borrows `headwords`.
std::vector<std::string_view> headword_views(const std::vector<Headword>& headwords);

struct HeadwordStage {
  Lexicon lexicon;
  BaseIds ids;  // ordering the senses moves no headword, so the ids hold for the whole build
  EntryStats entry_stats;
  WordSet english;  // the English-Finnish side's headwords of one word written in lower case
};

// Both dictionaries assembled into records whose senses the morphology
// orders; writes headwords.tsv into the work folder.
base::Result<HeadwordStage> build_headwords(const Options& o);

struct ListedForms {
  std::vector<FormBases> forms;
  PluralOnly plural_only;
  RuleCounts rules;
  CliticPronouns learned_pronouns;  // the pronouns the word list teaches a clitic makes
  size_t list_entries = 0;          // lines of the word list
  size_t words = 0;                 // distinct words of it
  size_t forms_found = 0;           // words that lead to a headword
  size_t multi = 0;                 // ... to several
};

// The words of the word list analysed into the headwords they are forms of.
base::Result<ListedForms> analyse_word_list(const Options& o, const HeadwordStage& hw);

struct ExtraForms {
  std::vector<std::string> texts;  // the pairs borrow them, so they stay where they are
  std::vector<FormPair> pairs;     // of the sources and the added spellings, sorted
  FormSourceStats stats;
  OwnedForms lowered;   // lower-case spellings of names
  OwnedForms prefixes;  // bare spellings of prefixes
  size_t lowered_pairs = 0;
  size_t prefix_forms = 0;
  LowerCaseStats lower_case;
  size_t english_prefixes = 0;  // prefixes left without a bare spelling, as it is English
  size_t learned_pairs = 0;     // source pairs sent to the pronoun a clitic makes
};

// The "form TAB base" sources of --forms; a pronoun with a clitic leads to
// the pronoun the word list taught the clitic makes.
base::Result<ExtraForms> read_extra_forms(const Options& o, const BaseIds& ids,
                                          const CliticPronouns& learned_pronouns);

// The spellings the builder adds to the forms: names in lower case, the bare
// spelling of prefixes; none that is an English word.
void add_spellings(const HeadwordStage& hw, const ListedForms& listed, ExtraForms& extra);

struct Encoded {
  GlossesFiles glosses;
  InflectionFiles inflections;
  MergeStats merged;
  std::vector<ListCoverage> coverage;
  std::vector<double> base_weights = {};  // by base id, as the forms' bases were ordered
  FormLineStats form_lines = {};
  size_t by_clitic = 0, by_case = 0, by_participle = 0;  // forms each order rule moved
  // The commonest words' bases as stored, for the check of the base order.
  std::unordered_map<std::string, std::vector<uint32_t>, TextHash, std::equal_to<>> top_bases = {};
  size_t colon_forms = 0;       // forms with a colon, the case forms of abbreviations ("EU:n")
  size_t minen_headwords = 0;   // headwords in -minen
  size_t minen_with_forms = 0;  // ... that some form leads to
};

// Orders each form's bases by the weights of the frequency lists, puts the
// "form of" lines into the records, encodes the records and the forms and
// measures the coverage of the lists; empties `listed` and `extra`.
base::Result<Encoded> encode_lexicon(const Options& o, HeadwordStage& hw,
                                     const std::vector<FrequencyList>& frequency,
                                     ListedForms& listed, ExtraForms& extra);

// The commonest words whose first base is checked.
inline constexpr size_t kBaseCheckTop = 1000;

// Whether the commonest words lead first to the base a learner means.
base::Result<BaseCheck> check_base_order(const HeadwordStage& hw, const ListedForms& listed,
                                         const std::vector<FrequencyList>& frequency,
                                         const Encoded& encoded);

// The four data files into --out, coverage-missing.tsv and base-check.tsv
// into --work.
base::Status write_outputs(const Options& o, const Encoded& encoded, const BaseCheck& check);

// The values of the provenance template.
std::map<std::string, std::string> provenance_values(const Options& o, const HeadwordStage& hw,
                                                     const ListedForms& listed,
                                                     const ExtraForms& extra,
                                                     const Encoded& encoded,
                                                     const BaseCheck& check);

// PROVENANCE.md into --out from the template of --provenance, if one is given.
base::Status write_provenance(const Options& o, const std::map<std::string, std::string>& values);

}  // namespace vlm::tools::lexicon_build
