// How many of the commonest words of frequency-ranked lists the lexicon
// knows, as a headword or as an inflected form, exactly as spelt.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "forms.h"
#include "frequency.h"

namespace vlm::tools::lexicon_build {

// The lists' words down to the deepest cut, and which of them the lexicon
// was seen to know. Feed it every headword and every form written.
class CommonWords {
 public:
  CommonWords(const std::vector<FrequencyList>& lists, size_t depth);
  void saw(std::string_view word);
  bool known(std::string_view word) const { return known_.contains(word); }

 private:
  using Set = std::unordered_set<std::string, TextHash, std::equal_to<>>;
  Set wanted_, known_;
};

struct CoverageCut {
  size_t top = 0;                    // the list's first `top` words (all, when it is shorter)
  size_t words = 0;                  // how many those are
  size_t known = 0;                  // ... of them the lexicon knows
  std::vector<std::string> missing;  // the others, commonest first
};

struct ListCoverage {
  std::string name;
  std::vector<CoverageCut> cuts;  // in the order of `tops`
};

std::vector<ListCoverage> measure_coverage(const std::vector<FrequencyList>& lists,
                                           const std::vector<size_t>& tops,
                                           const CommonWords& words);

// A share as the provenance writes it, to the nearest tenth: "96.6 %".
std::string percent_text(size_t part, size_t whole);

}  // namespace vlm::tools::lexicon_build
