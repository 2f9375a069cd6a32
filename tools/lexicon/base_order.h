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
class LemmaWeights {
 public:
  LemmaWeights(const WordWeights& words, size_t headword_count)
      : words_(words), weight_(headword_count) {}
  // A form with its base ids.
  void add(std::string_view form, std::span<const uint32_t> ids);
  double of(uint32_t id) const { return id < weight_.size() ? weight_[id] : 0; }

 private:
  const WordWeights& words_;
  std::vector<double> weight_;
};

// Orders `ids` by weight, heaviest first; equal weights (bases no listed
// word leads to, say) keep ascending id order, the byte order of headwords.
void order_bases(std::vector<uint32_t>& ids, const LemmaWeights& weights);

}  // namespace vlm::tools::lexicon_build
