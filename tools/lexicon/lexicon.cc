#include "lexicon.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "english_side.h"
#include "text_clean.h"

namespace vlm::tools::lexicon_build {
namespace {

// Collects the senses of one headword: one per part of speech, in the order
// they first appear.
struct SenseList {
  std::vector<Sense> senses;
  std::vector<std::set<std::string>> kept;  // per sense: meanings kept once

  size_t index_of(uint8_t pos) {
    for (size_t i = 0; i < senses.size(); ++i) {
      if (senses[i].pos == pos) return i;
    }
    senses.push_back(Sense{pos, {}});
    kept.emplace_back();
    return senses.size() - 1;
  }
};

// Cuts `text` to at most `limit` bytes at a character boundary.
void shorten(std::string& text, size_t limit) {
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.erase(end);
}

base::Result<uint8_t> pos_or_error(const SourceEntry& entry) {
  auto pos = pos_of_tag(entry.pos_tag);
  if (!pos) {
    return base::Error::msg("unknown part of speech <" + entry.pos_tag + "> of \"" +
                            entry.headword + "\"");
  }
  return *pos;
}

constexpr std::string_view kFinnishLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j",
                                                "k", "l", "m", "n", "o", "p", "q", "r", "s", "t",
                                                "u", "v", "w", "x", "y", "z", "å", "ä", "ö"};

std::string with_hyphen(std::string word) {
  if (!word.starts_with('-')) word.insert(word.begin(), '-');
  return word;
}

}  // namespace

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
  auto name = std::find(kPosNames.begin(), kPosNames.end(), it->second);
  return static_cast<uint8_t>(name - kPosNames.begin());
}

base::Result<Lexicon> assemble_lexicon(const std::vector<SourceEntry>& fin_eng,
                                       const std::vector<SourceEntry>& eng_fin,
                                       const WordCheck& is_word) {
  Lexicon lexicon;
  AssemblyStats& stats = lexicon.stats;
  std::unordered_map<std::string, SenseList> words;
  std::vector<std::string> order;  // headwords in the order first met
  auto list_of = [&](const std::string& word) -> SenseList& {
    auto [it, added] = words.try_emplace(word);
    if (added) order.push_back(word);
    return it->second;
  };
  const EnglishSide english_side = read_english_side(eng_fin);

  // Explanations that recur across thousands of entries are filler.
  std::unordered_map<std::string, size_t> line_entries;
  for (const SourceEntry& entry : fin_eng) {
    std::unordered_set<std::string> seen;
    for (const SourceSense& s : entry.senses) {
      for (const std::string& e : s.explanations) seen.insert(clean_line(e));
    }
    for (const std::string& line : seen) ++line_entries[line];
  }
  auto is_filler = [&](const std::string& line) {
    auto it = line_entries.find(line);
    return it != line_entries.end() && it->second >= kFillerRecords;
  };

  CleanCounts clean_counts;
  // Suffixes whose English was lost: the English side may give it.
  std::unordered_set<std::string> lost_translations;
  stats.fin_eng_entries = fin_eng.size();
  for (const SourceEntry& entry : fin_eng) {
    auto pos = pos_or_error(entry);
    if (!pos) return std::move(pos).error();
    std::string word = clean_headword(entry.headword);
    if (word.empty()) continue;
    const bool suffix = kPosNames[*pos] == "suffix";
    if (suffix) word = with_hyphen(std::move(word));
    SenseList& list = list_of(word);
    const size_t index = list.index_of(*pos);
    auto add = [&](std::string text) {
      if (text.empty()) {
        ++stats.empty_lines;
      } else if (!list.kept[index].insert(text).second) {
        ++stats.repeated_meanings;
      } else {
        list.senses[index].meanings.push_back(std::move(text));
      }
    };
    // The translations of a suffix, each kept only where the English side
    // pairs the same suffixes: the others lost their first letter.
    auto suffix_translations = [&](std::string_view line) {
      std::string bare = word.substr(1);
      std::string kept;
      for (std::string_view item : split_translations(line)) {
        std::string english = clean_line(item);
        if (english.empty()) continue;
        if (english.starts_with('-')) english.erase(0, 1);
        auto it = english_side.suffixes.find(english);
        if (it == english_side.suffixes.end() ||
            std::find(it->second.begin(), it->second.end(), bare) == it->second.end()) {
          ++stats.affix_translations_dropped;
          lost_translations.insert(word);
          continue;
        }
        kept += (kept.empty() ? "-" : ", -") + english;
      }
      return kept;
    };
    auto translations = [&](std::string_view line) {
      std::vector<std::string> items;
      for (std::string_view item : split_translations(line)) {
        std::string text = clean_line(item);
        if (!text.empty()) items.push_back(std::move(text));
      }
      size_t splits = 0;
      std::vector<std::string> mended = split_run_together(word, items, english_side, splits);
      stats.translations_split += splits;
      if (splits == 0 && mended.size() == items.size()) return clean_line(line);
      std::string text;
      for (const std::string& m : mended) text += (text.empty() ? "" : ", ") + m;
      return text;
    };
    for (const SourceSense& s : entry.senses) {
      // A bare anchor ("#Englanti") links to the same word in English.
      std::string line =
          s.translations.starts_with('#') ? entry.headword + s.translations : s.translations;
      if (suffix) {
        std::string kept = suffix_translations(line);
        if (!kept.empty()) add(std::move(kept));
      } else {
        add(translations(line));
      }
      for (const std::string& e : s.explanations) {
        std::string text = clean_line(e, &clean_counts);
        if (is_filler(text)) {
          ++stats.filler_lines;
        } else {
          add(std::move(text));
        }
      }
    }
  }
  stats.fin_eng_headwords = words.size();
  stats.gaps_closed = clean_counts.gaps_closed;
  std::unordered_set<std::string> fin_eng_words(order.begin(), order.end());

  // A Finnish affix of the English side lost its first letter when some
  // letter before it makes a word: "appaja" was "tappaja".
  auto lost_a_letter = [&](const std::string& affix) {
    for (std::string_view letter : kFinnishLetters) {
      std::string whole = std::string(letter) + affix;
      if (fin_eng_words.contains(whole) || (is_word && is_word(whole))) return true;
    }
    return false;
  };

  // The English side, read the other way round. Its Finnish translations
  // become headwords only where the Finnish-English side has none.
  stats.eng_fin_entries = eng_fin.size();
  for (const SourceEntry& entry : eng_fin) {
    auto pos = pos_or_error(entry);
    if (!pos) return std::move(pos).error();
    std::string english = clean_line(entry.headword);
    if (english.empty()) continue;
    const bool suffix = kPosNames[*pos] == "suffix";
    if (suffix) english = with_hyphen(std::move(english));
    for (const SourceSense& s : entry.senses) {
      for (std::string_view item : split_translations(s.translations)) {
        std::string word = clean_translation(item);
        if (word.empty()) {
          if (!clean_line(item).empty()) ++stats.unusable_translations;
          continue;
        }
        if (suffix) {
          if (word.starts_with('-')) word.erase(0, 1);
          if (!fin_eng_words.contains("-" + word) && lost_a_letter(word)) {
            ++stats.affix_headwords_dropped;
            continue;
          }
          word = with_hyphen(std::move(word));
        }
        if (fin_eng_words.contains(word) && !lost_translations.contains(word)) continue;
        if (!words.contains(word)) ++stats.eng_fin_headwords;
        SenseList& list = list_of(word);
        size_t i = list.index_of(*pos);
        if (list.kept[i].insert(english).second) list.senses[i].meanings.push_back(english);
      }
    }
  }

  std::sort(order.begin(), order.end());
  lexicon.headwords.reserve(order.size());
  for (std::string& word : order) {
    SenseList& list = words[word];
    const bool from_eng_fin = !fin_eng_words.contains(word);
    Headword head{std::move(word), {}, from_eng_fin};
    for (Sense& sense : list.senses) {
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
    lexicon.headwords.push_back(std::move(head));
  }
  return lexicon;
}

}  // namespace vlm::tools::lexicon_build
