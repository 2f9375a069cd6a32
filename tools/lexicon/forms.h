// The inflected forms: a word list analysed into base words, and extra form
// sources that name the base word of each form outright. A form leads to the
// headwords among its base words; its base ids are the positions of those
// headwords in byte order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/result.h"

namespace vlm::tools::lexicon_build {

// A morphological analyser: the base forms of every analysis of one word
// form, in any order, repeats allowed. One instance serves one thread.
class Analyser {
 public:
  virtual ~Analyser() = default;
  virtual std::vector<std::string> base_forms(const std::string& form) = 0;
};

using AnalyserFactory = std::function<base::Result<std::unique_ptr<Analyser>>()>;

// Headword to base id; looked up with string views too.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using BaseIds = std::unordered_map<std::string, uint32_t, TextHash, std::equal_to<>>;

// One form with its base ids, ascending and distinct.
struct FormBases {
  std::string form;
  std::vector<uint32_t> ids;

  friend bool operator==(const FormBases&, const FormBases&) = default;
};

// The words of a word list (one a line), sorted and distinct; empty lines
// and the case-folded duplicates that begin with "~" are left out.
std::vector<std::string> read_word_list(std::string_view text);

// Called now and then from the analysing step with the words done so far.
using Progress = std::function<void(size_t done, size_t total)>;

// Analyses `words` over `threads` threads, each with its own analyser from
// `make`; the result holds, in the order of `words`, every word that has at
// least one headword among its base forms. The result does not depend on the
// number of threads.
base::Result<std::vector<FormBases>> analyse_forms(const std::vector<std::string>& words,
                                                   const BaseIds& ids, const AnalyserFactory& make,
                                                   unsigned threads, const Progress& progress);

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

struct MergeStats {
  size_t forms = 0;       // distinct forms written
  size_t listed = 0;      // ... given by the word list
  size_t extra = 0;       // ... given by an extra source
  size_t both = 0;        // ... given by both
  size_t with_forms = 0;  // headwords that some form leads to
};

// Receives each form once, in byte order, with its base ids.
using FormSink = std::function<base::Status(std::string_view form, std::span<const uint32_t> ids)>;

// The forms of the word list (`listed`, sorted by form as analyse_forms
// gives them) and of the extra sources (`extra`, as read_form_source leaves
// it), each once with the union of its base ids, ascending and distinct.
// Stops at the first error of `sink`.
base::Result<MergeStats> merge_forms(const std::vector<FormBases>& listed,
                                     const std::vector<FormPair>& extra, const FormSink& sink);

}  // namespace vlm::tools::lexicon_build
