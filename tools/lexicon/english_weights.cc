#include "english_weights.h"

#include <unordered_set>

#include "english_side.h"

namespace vlm::tools::lexicon_build {

EnglishWeights english_weights(const std::vector<FrequencyList>& lists) {
  EnglishWeights weights;
  for (const FrequencyList& list : lists) {
    std::unordered_set<std::string_view> seen;
    for (size_t rank = 0; rank < list.words.size(); ++rank) {
      const std::string& word = list.words[rank];
      if (seen.insert(word).second) weights[word] += 1.0 / double(rank + 1);
    }
  }
  return weights;
}

double weight_of(const EnglishWeights& weights, std::string_view term) {
  if (term.empty() || term.find(' ') != std::string_view::npos) return 0;
  for (size_t i = 1; i < term.size(); ++i) {
    if (term[i] >= 'A' && term[i] <= 'Z') return 0;
  }
  auto it = weights.find(ascii_lower(term));
  return it == weights.end() ? 0 : it->second;
}

}  // namespace vlm::tools::lexicon_build
