// The senses of the headwords while the two sources are read: each
// headword's senses, one per part of speech in the order first met, and the
// headwords in the order first met. The stages of assemble_lexicon fill it
// in turn.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/result.h"
#include "dictd.h"
#include "lexicon.h"

namespace vlm::tools::lexicon_build {

struct SenseList {
  std::vector<Sense> senses;
  std::vector<std::set<std::string>> kept;  // per sense: meanings kept once

  // The sense of `pos`, added when there is none yet.
  size_t index_of(uint8_t pos);
};

struct CollectedSenses {
  std::unordered_map<std::string, SenseList> words;
  std::vector<std::string> order;  // headwords in the order first met
  // The headwords of the Finnish-English side, and those of its suffixes
  // whose English translations lost letters (the English side may give
  // them).
  std::unordered_set<std::string> fin_eng_words;
  std::unordered_set<std::string> lost_translations;

  SenseList& list_of(const std::string& word);
};

// The entry's part of speech; fails on a tag pos_of_tag does not know.
base::Result<uint8_t> pos_or_error(const SourceEntry& entry);

// `word` with a leading hyphen, as suffix headwords are written.
std::string with_hyphen(std::string word);

}  // namespace vlm::tools::lexicon_build
