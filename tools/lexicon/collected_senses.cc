/*
 * Finds or adds the place where a headword's senses are gathered, keeping first-met order for
 * headwords and parts of speech.
 */
#include "collected_senses.h"

namespace vlm::tools::lexicon_build {

size_t SenseList::index_of(uint8_t pos) {
  for (size_t i = 0; i < senses.size(); ++i) {
    if (senses[i].pos == pos) return i;
  }
  senses.push_back(Sense{pos, {}});
  // `kept` grows with `senses`, so one index serves both.
  kept.emplace_back();
  return senses.size() - 1;
}

SenseList& CollectedSenses::list_of(const std::string& word) {
  auto [it, added] = words.try_emplace(word);
  // Only a new word is appended, so `order` holds each headword once, whatever the hash map's own
  // order.
  if (added) order.push_back(word);
  return it->second;
}

base::Result<uint8_t> pos_or_error(const SourceEntry& entry) {
  auto pos = pos_of_tag(entry.pos_tag);
  if (!pos) {
    return base::Error::msg("unknown part of speech <" + entry.pos_tag + "> of \"" +
                            entry.headword + "\"");
  }
  return *pos;
}

std::string with_hyphen(std::string word) {
  if (!word.starts_with('-')) word.insert(word.begin(), '-');
  return word;
}

}  // namespace vlm::tools::lexicon_build
