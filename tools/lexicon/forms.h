// The inflected forms: a word list analysed into base words, and extra form
// sources that name the base word of each form outright. A form leads to the
// headwords among its base words; its base ids are the positions of those
// headwords in byte order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/result.h"

namespace vlm::tools::lexicon_build {

// One reading of a word form by the morphology, as far as its base words go.
struct Analysis {
  std::string base;     // the base form the analyser gives
  std::string verb;     // of a participle: the verb it is made from, with the compound
                        // parts before it ("läsnäolla" of "läsnäolevan"); else empty
  std::string clitic;   // of a pronoun read with a clitic: "kin" or "kaan"; else empty
  bool plural = false;  // with `nominative`, tells a plural-only headword ("molemmat")
  bool nominative = false;
  std::string word_class = {};    // in the analyser's names ("nimisana", "teonsana", ...)
  bool verb_from_stem = false;    // `verb` is the stem the participle carries, not its root code
  bool clitic_in_ending = false;  // `clitic` read off the word ("missään"), the analyser named none
  bool possessive = false;        // with a possessive suffix
  // Of a verbal noun in -minen: `base` is the noun the word is a form of
  // ("tekeminen" of "tekemisen"), `verb` the verb the morphology names.
  bool verbal_noun = false;
  // Of a pronoun of its own that ends in a clitic ("ketään" of kukaan): the
  // pronoun its word is without the clitic ("ketä": ken); else empty.
  std::string plain_pronoun = {};
};

// A morphological analyser: every reading of one word form, in any order,
// repeats allowed. One instance serves one thread.
class Analyser {
 public:
  virtual ~Analyser() = default;
  virtual std::vector<Analysis> analyse(const std::string& form) = 0;
};

using AnalyserFactory = std::function<base::Result<std::unique_ptr<Analyser>>()>;

// Headword to base id; looked up with string views too.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using BaseIds = std::unordered_map<std::string, uint32_t, TextHash, std::equal_to<>>;

// One form with its base ids, ascending and distinct; `late` holds those
// of them that only the participle rule reached (ascending), which go after
// the bases of the form's plain readings.
struct FormBases {
  std::string form;
  std::vector<uint32_t> ids;
  std::vector<uint32_t> late = {};

  friend bool operator==(const FormBases&, const FormBases&) = default;
};

// Plural-only headwords ("molemmat") under the singular base form the
// analyser gives their forms ("molempi"), when that singular is no headword.
using PluralOnly =
    std::unordered_map<std::string, std::vector<uint32_t>, TextHash, std::equal_to<>>;

// Analyses each headword that could be a nominative plural (it ends in "t").
// `headwords[id]` is the headword of base id `id`.
PluralOnly plural_only_headwords(const std::vector<std::string_view>& headwords, const BaseIds& ids,
                                 Analyser& analyser);

// The rules by which reading_bases goes beyond the headword of a base form.
enum ReadingRule : unsigned {
  kParticipleVerb = 1,  // a participle's verb
  kCliticPronoun = 2,   // the pronoun a clitic makes, instead of the base
  kPluralOnly = 4,      // a plural-only headword of a singular base
};

// Appends the base ids one reading leads to: the headword of its base form
// (for a pronoun with a clitic, the first of its clitic_pronouns that is a
// headword, such as "jokin" rather than "joka" of "jonnekin"); for a base
// that is no headword, the plural-only headwords of that base; for a
// participle, also its verb (into `verbs` when given, else into `out`).
// Returns the ReadingRule bits that added an id.
unsigned reading_bases(const Analysis& reading, const BaseIds& ids, const PluralOnly& plural_only,
                       std::vector<uint32_t>& out, std::vector<uint32_t>* verbs = nullptr);

// Words whose base words came, in part, from each ReadingRule.
struct RuleCounts {
  size_t participle_verbs = 0;
  size_t clitic_pronouns = 0;
  size_t plural_only = 0;
  size_t stem_verbs = 0;         // ... a participle's verb from the stem it carries
  size_t clitics_in_ending = 0;  // ... a pronoun with a clitic inside its ending
  size_t learned_pronouns = 0;   // ... the pronoun a clitic makes, as other words teach it
  size_t verbal_noun_verbs = 0;  // ... the verb of a verbal noun in -minen, after the noun
};

// The pronoun a clitic makes of a pronoun, as the word list teaches it:
// where its spelling shows it (clitic_pronouns: mikä with -kaan makes
// mikään), and where it does not ("kenenkään", ken with -kaan: kukaan), by
// the words that the analyser reads as that pronoun ("ketään"), which are,
// without the clitic, words of the plain one ("ketä": ken). Base id and
// clitic ("kin" or "kaan") to the id of the pronoun made.
using CliticPronouns = std::map<std::pair<uint32_t, std::string>, uint32_t>;

// The words of a word list (one a line), sorted and distinct; empty lines
// and the case-folded duplicates that begin with "~" are left out.
std::vector<std::string> read_word_list(std::string_view text);

// Called now and then from the analysing step with the words done so far.
using Progress = std::function<void(size_t done, size_t total)>;

// Analyses `words` over `threads` threads, each with its own analyser from
// `make`; the result holds, in the order of `words`, every word whose
// readings lead to at least one headword (see reading_bases). The result
// does not depend on the number of threads. A reading of a pronoun with a
// clitic that makes no pronoun by clitic_pronouns takes the pronoun the
// word list teaches (see CliticPronouns; given back in `learned`).
base::Result<std::vector<FormBases>> analyse_forms(
    const std::vector<std::string>& words, const BaseIds& ids, const PluralOnly& plural_only,
    const AnalyserFactory& make, unsigned threads, const Progress& progress,
    RuleCounts* rules = nullptr, CliticPronouns* learned = nullptr);

// One line of an extra form source. Sources give tens of millions of
// lines, so a pair is 16 bytes and borrows its form from the source's text.
struct FormPair {
  const char* data;
  uint32_t size;
  uint32_t id;

  std::string_view form() const { return {data, size}; }
};

struct FormSourceStats {
  size_t lines = 0;
  size_t unknown_bases = 0;  // lines whose base is no headword
  size_t invalid_forms = 0;  // lines whose form is not valid UTF-8
};

// Appends the pairs of a "form TAB base" text to `out` (a base that is no
// headword, or a form that is not UTF-8, is skipped), then sorts `out` by
// form and id: each source is sorted on its own when it is not already,
// and merged with those before it. The pairs borrow `text`. Fails on a line
// without a tab, naming it, and leaves `out` as it was.
base::Status read_form_source(std::string_view text, const BaseIds& ids, std::vector<FormPair>& out,
                              FormSourceStats& stats);

// Gives the pairs whose form ends in the clitic of an entry of `made` (for
// -kaan also its -an or -än after a vowel: "missään") that entry's pronoun
// in place of its base, keeping the order of read_form_source. Returns how
// many changed.
size_t remap_clitic_pronouns(std::vector<FormPair>& pairs, const CliticPronouns& made);

// Forms owned rather than borrowed from a source text: pairs that point into
// `text`, whose buffer a move keeps where it is.
struct OwnedForms {
  std::vector<char> text;
  std::vector<FormPair> pairs;  // sorted by form and id, as read_form_source leaves them
};

// Words in lower case, such as the English headwords of the English-Finnish
// side: spellings the builder adds must not be one of them, or English words
// in meaning lines would link to Finnish ones.
using WordSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

struct LowerCaseStats {
  size_t abbreviations_kept = 0;  // all-capital headwords given lower-case spellings
  size_t english = 0;             // ... left without: the lower-case spelling is English
  size_t other_word = 0;          // ... left without: it is another word or its form
};

// The lower-case spelling of every form of a headword that begins with a
// capital letter ("helsingin" of "Helsingin", and "helsinki" of the headword
// "Helsinki" itself), where it differs, with that headword's id. An
// all-capital headword (an abbreviation) gets none when its own lower-case
// spelling is in `english` ("who" of WHO) or is another headword or a form
// of one (in `listed`, `extra` or `headwords`). `headwords[id]` is the
// headword of base id `id`; `listed` and `extra` are sorted by form.
OwnedForms lower_case_forms(const std::vector<std::string_view>& headwords,
                            const std::vector<FormBases>& listed,
                            const std::vector<FormPair>& extra, const WordSet& english,
                            LowerCaseStats* stats = nullptr);

// The bare spelling of each prefix headword ("pohjois" of "pohjois-"), as
// running text writes it before a hyphenated compound ("Pohjois-Suomi"),
// where that spelling is no headword of its own and no word of `english`
// ("but" of "but-").
OwnedForms bare_prefix_forms(const std::vector<std::string_view>& headwords, const BaseIds& ids,
                             const WordSet& english, size_t* english_skipped = nullptr);

// Merges sorted pairs into sorted pairs (the order of read_form_source).
void merge_pairs(std::vector<FormPair>& into, const std::vector<FormPair>& more);

struct MergeStats {
  size_t forms = 0;       // distinct forms written
  size_t listed = 0;      // ... given by the word list
  size_t extra = 0;       // ... given by an extra source
  size_t both = 0;        // ... given by both
  size_t with_forms = 0;  // headwords that some form leads to
};

// Receives each form once, in byte order, with its base ids and those of
// them that go last (see FormBases::late).
using FormSink = std::function<base::Status(std::string_view form, std::span<const uint32_t> ids,
                                            std::span<const uint32_t> late)>;

// The forms of the word list (`listed`, sorted by form as analyse_forms
// gives them) and of the extra sources (`extra`, as read_form_source leaves
// it), each once with the union of its base ids, ascending and distinct.
// Which of them are late only the word list's readings say: an extra source
// names a base by the base form the morphology gives, which for a verbal
// noun's form ("tekemisen") is the verb. Stops at the first error of `sink`.
base::Result<MergeStats> merge_forms(const std::vector<FormBases>& listed,
                                     const std::vector<FormPair>& extra, const FormSink& sink);

}  // namespace vlm::tools::lexicon_build
