/*
 * Turns the two parsed dictionaries into one list of headwords by running two passes that add to
 * the same collected senses and counters, then finishing them into the result. Two small helpers
 * split translation lines and map source tags to part-of-speech indexes.
 */
#include "lexicon.h"

#include <algorithm>
#include <map>
#include <utility>

#include "collected_senses.h"
#include "eng_fin_senses.h"
#include "english_side.h"
#include "filler_lines.h"
#include "fin_eng_senses.h"
#include "record_limits.h"

namespace vlm::tools::lexicon_build {

// Tracks parenthesis depth so that "a (b, c), d" gives "a (b, c)" and " d"; the space after the
// comma stays for the caller to trim. A stray ")" leaves the depth at 0, and an empty line gives
// one empty item.
std::vector<std::string_view> split_translations(std::string_view line) {
  std::vector<std::string_view> items;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '(') ++depth;
    if (line[i] == ')' && depth > 0) --depth;
    if (line[i] == ',' && depth == 0) {
      items.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  items.push_back(line.substr(start));
  return items;
}

std::optional<uint8_t> pos_of_tag(std::string_view tag) {
  static const std::map<std::string_view, std::string_view> kTags{
      {"", "phrase"},
      {"n", "noun"},
      {"v", "verb"},
      {"adj", "adj"},
      {"pn", "name"},
      {"adv", "adv"},
      {"pronoun", "pron"},
      {"phraseologicalUnit", "phrase"},
      {"idiom", "phrase"},
      {"numeral", "num"},
      {"interjection", "intj"},
      {"proverb", "proverb"},
      {"suffix", "suffix"},
      {"postposition", "postp"},
      {"prefix", "prefix"},
      {"conjunction", "conj"},
      {"character", "character"},
      {"contraction", "contraction"},
      {"preposition", "prep"},
      {"determiner", "det"},
      {"article", "det"},
      {"particle", "particle"},
      {"interfix", "interfix"},
      {"symbol", "symbol"},
      {"punctuation", "punct"},
      {"abbreviation", "abbrev"},
  };
  auto it = kTags.find(tag);
  if (it == kTags.end()) return std::nullopt;
  // The position found is the result, so "v" gives 1. Each name in kTags must be spelled as in
  // kPosNames: a missing one would give 23, an index past the table's end.
  auto name = std::find(kPosNames.begin(), kPosNames.end(), it->second);
  return static_cast<uint8_t>(name - kPosNames.begin());
}

base::Result<Lexicon> assemble_lexicon(const std::vector<SourceEntry>& fin_eng,
                                       const std::vector<SourceEntry>& eng_fin,
                                       const WordCheck& is_word, const MeaningInputs& inputs) {
  Lexicon lexicon;
  CollectedSenses collected;
  // Both views of the English side are built before any senses are collected, because the
  // Finnish-English pass already needs them.
  const EnglishSide english_side = read_english_side(eng_fin);
  const OffensiveEnglish offensive = read_offensive_english(eng_fin, inputs.offensive_words);
  if (auto read = read_fin_eng_senses(fin_eng, english_side, offensive, FillerLines(fin_eng),
                                      collected, lexicon.stats);
      !read) {
    return std::move(read).error();
  }
  // Adds to the `collected` and `stats` that the first pass has filled, so the two passes can't be
  // swapped or run apart.
  if (auto read = read_eng_fin_senses(eng_fin, is_word, inputs.english_weights, offensive,
                                      collected, lexicon.stats);
      !read) {
    return std::move(read).error();
  }
  lexicon.headwords = finish_headwords(collected, lexicon.stats);
  return lexicon;
}

}  // namespace vlm::tools::lexicon_build
