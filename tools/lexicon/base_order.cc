#include "base_order.h"

#include <algorithm>
#include <unordered_map>

namespace vlm::tools::lexicon_build {

WordWeights word_weights(const std::vector<FrequencyList>& lists) {
  WordWeights weights;
  for (const FrequencyList& list : lists) {
    std::unordered_map<std::string_view, size_t> best;
    for (size_t r = 0; r < list.words.size(); ++r) best.try_emplace(list.words[r], r);
    // In list order, so the sums are the same on every run.
    for (size_t r = 0; r < list.words.size(); ++r) {
      if (best[list.words[r]] != r) continue;
      weights[list.words[r]] += 1.0 / double(r + 1);
    }
  }
  return weights;
}

void LemmaWeights::add(std::string_view form, std::span<const uint32_t> ids) {
  auto it = words_.find(form);
  if (it == words_.end()) return;
  for (uint32_t id : ids) {
    if (id < weight_.size()) weight_[id] += it->second;
  }
}

void order_bases(std::vector<uint32_t>& ids, const LemmaWeights& weights) {
  std::sort(ids.begin(), ids.end(), [&](uint32_t a, uint32_t b) {
    double wa = weights.of(a), wb = weights.of(b);
    return wa != wb ? wa > wb : a < b;
  });
}

}  // namespace vlm::tools::lexicon_build
