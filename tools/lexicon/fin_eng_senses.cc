/*
 * Walks the Finnish-English entries in order and adds each sense's cleaned lines to the list kept
 * for its headword and part of speech. Suffix entries have their translations checked against the
 * English side's suffix pairs, while other entries have run-together items split and offensive
 * English labelled or dropped. Explanations follow the translations of their sense unless they are
 * filler. An entry with an unknown part of speech ends the run, and what earlier entries added to
 * the collected senses and the counts stays there.
 */
#include "fin_eng_senses.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "text_clean.h"

namespace vlm::tools::lexicon_build {
namespace {

// The translations of a suffix, each kept only where the English side pairs
// the same suffixes: the others lost their first letter.
std::string suffix_translations(const std::string& word, std::string_view line,
                                const EnglishSide& english_side, CollectedSenses& collected,
                                AssemblyStats& stats) {
  // Throws on an empty word; the caller skips empty headwords before it gets here.
  std::string bare = word.substr(1);
  std::string kept;
  for (std::string_view item : split_translations(line)) {
    std::string english = clean_line(item);
    if (english.empty()) continue;
    // The pairs are looked up without hyphens on either side: for "-uus" with the item "-ness",
    // "uus" must be listed under "ness".
    if (english.starts_with('-')) english.erase(0, 1);
    auto it = english_side.suffixes.find(english);
    if (it == english_side.suffixes.end() ||
        std::find(it->second.begin(), it->second.end(), bare) == it->second.end()) {
      ++stats.affix_translations_dropped;
      collected.lost_translations.insert(word);
      continue;
    }
    // Puts the hyphen back on each item, so "ness" and "ity" become "-ness, -ity".
    kept += (kept.empty() ? "-" : ", -") + english;
  }
  return kept;
}

// The line of translations, cleaned, with the items run together split.
std::string translations(const std::string& word, std::string_view line,
                         const EnglishSide& english_side, const OffensiveEnglish& offensive,
                         AssemblyStats& stats) {
  std::vector<std::string> items;
  for (std::string_view item : split_translations(line)) {
    std::string text = clean_line(item);
    if (!text.empty()) items.push_back(std::move(text));
  }
  size_t splits = 0;
  std::vector<std::string> mended = split_run_together(word, items, english_side, splits);
  stats.translations_split += splits;
  RegisterCounts registers;
  mended = label_offensive(mended, offensive, registers);
  stats.offensive_labelled += registers.labelled;
  stats.offensive_dropped += registers.dropped;
  // With nothing split, labelled or dropped, the line is cleaned whole, so its own separators are
  // not rewritten as commas.
  if (splits == 0 && mended == items) return clean_line(line);
  std::string text;
  for (const std::string& m : mended) text += (text.empty() ? "" : ", ") + m;
  return text;
}

}  // namespace

base::Status read_fin_eng_senses(const std::vector<SourceEntry>& fin_eng,
                                 const EnglishSide& english_side, const OffensiveEnglish& offensive,
                                 const FillerLines& filler, CollectedSenses& collected,
                                 AssemblyStats& stats) {
  CleanCounts clean_counts;
  stats.fin_eng_entries = fin_eng.size();
  for (const SourceEntry& entry : fin_eng) {
    auto pos = pos_or_error(entry);
    if (!pos) return std::move(pos).error();
    std::string word = clean_headword(entry.headword);
    if (word.empty()) continue;
    const bool suffix = kPosNames[*pos] == "suffix";
    // Done before list_of, so the hyphenated spelling is the key, and suffix_translations can take
    // its first character off.
    if (suffix) word = with_hyphen(std::move(word));
    SenseList& list = collected.list_of(word);
    const size_t index = list.index_of(*pos);
    // Keeps a text once per part of speech of the word, not just once per sense. The set takes a
    // copy, which leaves the text free to be moved into the meanings.
    auto add = [&](std::string text) {
      if (text.empty()) {
        ++stats.empty_lines;
      } else if (!list.kept[index].insert(text).second) {
        ++stats.repeated_meanings;
      } else {
        list.senses[index].meanings.push_back(std::move(text));
      }
    };
    for (const SourceSense& s : entry.senses) {
      // A bare anchor ("#Englanti") links to the same word in English.
      std::string line =
          s.translations.starts_with('#') ? entry.headword + s.translations : s.translations;
      if (suffix) {
        std::string kept = suffix_translations(word, line, english_side, collected, stats);
        // A suffix line with nothing kept bypasses add, so it does not count among the empty
        // lines.
        if (!kept.empty()) add(std::move(kept));
      } else {
        add(translations(word, line, english_side, offensive, stats));
      }
      for (const std::string& e : s.explanations) {
        std::string text = clean_line(e, &clean_counts);
        if (filler.contains(text)) {
          ++stats.filler_lines;
        } else {
          add(std::move(text));
        }
      }
    }
  }
  stats.fin_eng_headwords = collected.words.size();
  // Covers explanation lines only, since translations are cleaned without the counter.
  stats.gaps_closed = clean_counts.gaps_closed;
  // Takes in every word collected so far, so words from another source have to be added after this
  // call.
  collected.fin_eng_words.insert(collected.order.begin(), collected.order.end());
  return {};
}

}  // namespace vlm::tools::lexicon_build
