/*
 * Counts how many of each list's first words were seen in the lexicon. CommonWords must first be
 * fed through saw, since measure_coverage takes whatever is not known by then as missing.
 */
#include "coverage.h"

#include <algorithm>

namespace vlm::tools::lexicon_build {

CommonWords::CommonWords(const std::vector<FrequencyList>& lists, size_t depth) {
  for (const FrequencyList& list : lists) {
    size_t n = std::min(depth, list.words.size());
    wanted_.insert(list.words.begin(), list.words.begin() + std::ptrdiff_t(n));
  }
}

void CommonWords::saw(std::string_view word) {
  // Words outside the wanted depth are dropped, so a cut deeper than that depth would count them
  // as missing.
  if (auto it = wanted_.find(word); it != wanted_.end()) known_.insert(*it);
}

std::vector<ListCoverage> measure_coverage(const std::vector<FrequencyList>& lists,
                                           const std::vector<size_t>& tops,
                                           const CommonWords& words) {
  std::vector<ListCoverage> out;
  for (const FrequencyList& list : lists) {
    ListCoverage& c = out.emplace_back();
    c.name = list.name;
    for (size_t top : tops) {
      CoverageCut& cut = c.cuts.emplace_back();
      cut.top = top;
      cut.words = std::min(top, list.words.size());
      for (size_t i = 0; i < cut.words; ++i) {
        if (words.known(list.words[i])) {
          ++cut.known;
        } else {
          cut.missing.push_back(list.words[i]);
        }
      }
    }
  }
  return out;
}

std::string percent_text(size_t part, size_t whole) {
  if (whole == 0) return "-";
  // Works in half tenths to round without floating point: 29 of 30 gives 58000 / 30 = 1933, then
  // 1934 / 2 = 967, written "96.7 %".
  size_t tenths = (part * 2000 / whole + 1) / 2;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " %";
}

}  // namespace vlm::tools::lexicon_build
