/*
 * Turns the collected senses into the final headword list, sorted and cut to the record limits,
 * and counts what was cut or dropped. It moves strings and senses out of `collected`, which is
 * spent afterwards.
 */
#include "record_limits.h"

#include <algorithm>
#include <string>

namespace vlm::tools::lexicon_build {
namespace {

// Cuts `text` to at most `limit` bytes at a character boundary.
void shorten(std::string& text, size_t limit) {
  // `text` must be longer than `limit`, since text[limit] is read. If that byte continues a
  // character, the cut moves back to its first byte, so the whole character goes.
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.erase(end);
}

}  // namespace

std::vector<Headword> finish_headwords(CollectedSenses& collected, AssemblyStats& stats) {
  std::vector<Headword> headwords;
  std::sort(collected.order.begin(), collected.order.end());
  headwords.reserve(collected.order.size());
  for (std::string& word : collected.order) {
    SenseList& list = collected.words[word];
    // Looked up before `word` is moved into the headword on the next line.
    const bool from_eng_fin = !collected.fin_eng_words.contains(word);
    Headword head{std::move(word), {}, from_eng_fin};
    for (Sense& sense : list.senses) {
      // Dropped here, an empty sense leaves no trace in the headword or the counts.
      if (sense.meanings.empty()) continue;
      if (sense.meanings.size() > kMaxMeanings) {
        stats.meanings_cut += sense.meanings.size() - kMaxMeanings;
        sense.meanings.resize(kMaxMeanings);
      }
      for (std::string& m : sense.meanings) {
        if (m.size() > kMaxMeaningBytes) {
          shorten(m, kMaxMeaningBytes);
          ++stats.meanings_shortened;
        }
      }
      head.senses.push_back(std::move(sense));
    }
    // Never more senses than names, so kMaxSenses always holds.
    if (head.senses.empty()) {
      ++stats.headwords_without_meanings;
      continue;
    }
    headwords.push_back(std::move(head));
  }
  return headwords;
}

}  // namespace vlm::tools::lexicon_build
