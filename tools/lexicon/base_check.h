// A check of the base order on the commonest words: whether each word of a
// frequency list's top that the lexicon knows leads first to the base a
// learner means, judged by the morphology's readings and the weights.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frequency.h"

namespace vlm::tools::lexicon_build {

// The headwords the morphology's readings of a word lead to: `plain` by the
// readings' own base forms (and the clitic and plural-only rules), `verbs`
// only through a participle's verb.
struct ReadBases {
  std::vector<std::string> plain, verbs;
};

struct BaseCheckInput {
  std::function<std::vector<std::string>(std::string_view form)> stored;  // in stored order
  std::function<ReadBases(const std::string& word)> read;
  // The bases of the "form of" line a headword's record shows first; empty
  // when its first meaning is none.
  std::function<std::vector<std::string>(std::string_view headword)> first_form_of;
  std::function<double(std::string_view headword)> weight;
};

// One word that leads first elsewhere than the base it is judged to mean.
struct BaseSuspect {
  std::string list;
  size_t rank = 0;  // from 1
  std::string word, leads_to, meant, why;
};

struct BaseCheck {
  size_t words = 0;      // distinct words of the tops
  size_t found = 0;      // ... that the lexicon knows as a form
  size_t unchecked = 0;  // ... of those with no reading that leads to a headword
  std::vector<BaseSuspect> suspects;
};

// Of the first `top` words of each list, a word leads to its first stored
// base, or, where that is the word itself, to the first base of the "form
// of" line its record opens with. It means the headword it is with a
// clitic, else the heaviest base of its plain readings, a base whose first
// letter differs in case from the word's counting for 1 / kNameFactor.
BaseCheck check_bases(const std::vector<FrequencyList>& lists, size_t top,
                      const BaseCheckInput& in);

// "list TAB rank TAB word TAB leads to TAB meant TAB why" lines.
std::string base_check_tsv(const BaseCheck& check);

}  // namespace vlm::tools::lexicon_build
