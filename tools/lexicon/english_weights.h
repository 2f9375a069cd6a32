// How common an English word is, from frequency-ranked English word lists:
// the sum over the lists of 1 / (rank + 1), the rank of its first place in
// each counted from 0, as the Finnish lists weigh base words.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "forms.h"
#include "frequency.h"

namespace vlm::tools::lexicon_build {

using EnglishWeights = std::unordered_map<std::string, double, TextHash, std::equal_to<>>;

EnglishWeights english_weights(const std::vector<FrequencyList>& lists);

// The weight of an English term: the lists hold single words in lower case,
// so a term of several words, or one written with a capital after its first
// letter (an abbreviation such as "WHO"), weighs 0.
double weight_of(const EnglishWeights& weights, std::string_view term);

}  // namespace vlm::tools::lexicon_build
