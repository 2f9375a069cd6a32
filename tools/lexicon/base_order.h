// The order of a form's base words: the likeliest first. A base word's
// weight is its lemma frequency: the sum, over the frequency lists and the
// listed words that lead to it as forms, of
// 1 / (rank + 1), the rank counted from 0 in each list (a headword counts
// where the analysis gives it as a form of itself). A word's own
// spelling is a poor guide ("voi" is mostly a form of "voida"); all its
// forms together are a good one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "forms.h"
#include "frequency.h"

namespace vlm::tools::lexicon_build {

// Listed word to the sum of 1 / (rank + 1) over the lists that hold it, at
// its best rank in each.
using WordWeights = std::unordered_map<std::string, double, TextHash, std::equal_to<>>;
WordWeights word_weights(const std::vector<FrequencyList>& lists);

// Per base id, filled form by form; borrows `words`, which must outlive it.
// A listed word's weight is shared among its bases in proportion to what
// they weigh when each is credited in full, so a base that shares many
// forms with a commoner word ("tee" with tehdä) does not rise with it.
class LemmaWeights {
 public:
  LemmaWeights(const WordWeights& words, size_t headword_count)
      : words_(words), full_(headword_count), weight_(headword_count) {}
  // A form with its base ids.
  void add(std::string_view form, std::span<const uint32_t> ids);
  // Shares out the listed words' weights; call once, after the last add.
  void finish();
  double of(uint32_t id) const { return id < weight_.size() ? weight_[id] : 0; }
  // The weight with every listed word credited in full to each of its bases.
  double full(uint32_t id) const { return id < full_.size() ? full_[id] : 0; }

 private:
  struct Listed {
    double weight;
    std::vector<uint32_t> ids;
  };
  const WordWeights& words_;
  std::vector<Listed> listed_;
  std::vector<double> full_, weight_;
};

// How much heavier a form's other reading must weigh for its "form of"
// line to come before the own senses of a headword.
inline constexpr double kClearly = 4.0;

// How much heavier a name (or an all-capital abbreviation) must weigh to
// come before the common word for a form in lower case. The frequency lists
// are in lower case: they count the name and the word spelt alike as one.
inline constexpr double kNameFactor = 16.0;

// What order_bases needs to know of a form beyond the weights of its bases.
struct FormContext {
  std::string_view form;
  const std::vector<std::string_view>* headwords = nullptr;  // by id; none: weights only
  std::span<const uint32_t> late = {};  // reached only through the participle rule
};

// Whether `form` is `headword` with a clitic ("minäkin" of "minä").
bool is_clitic_form(std::string_view form, std::string_view headword);

// Whether a word begins with a capital letter (a name, an abbreviation).
bool starts_capital(std::string_view word);

// Orders `ids`, likeliest first: the headword the form is, then one that
// the form is with a clitic ("minäkin": minä before mikä); then by weight, heaviest first, where a
// base whose first letter differs in case from the form's counts for
// 1 / kNameFactor of its weight ("maassa": maa before Maa; "ja": ja before
// JA); then the late ones ("elämää": elämä before elää). Equal weights
// (bases no listed word leads to, say) keep ascending id order, the byte
// order of headwords.
// Returns the OrderRule bits of the rules each of which, alone, would order
// `ids` otherwise than the weights alone.
enum OrderRule : unsigned { kByClitic = 1, kByCase = 2, kByParticiple = 4 };
unsigned order_bases(std::vector<uint32_t>& ids, const LemmaWeights& weights,
                     const FormContext& context = {});

}  // namespace vlm::tools::lexicon_build
