#include "eng_fin_senses.h"

#include <string>
#include <string_view>

#include "text_clean.h"

namespace vlm::tools::lexicon_build {
namespace {

constexpr std::string_view kFinnishLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j",
                                                "k", "l", "m", "n", "o", "p", "q", "r", "s", "t",
                                                "u", "v", "w", "x", "y", "z", "å", "ä", "ö"};

bool lost_a_letter(const std::string& affix, const CollectedSenses& collected,
                   const WordCheck& is_word) {
  for (std::string_view letter : kFinnishLetters) {
    std::string whole = std::string(letter) + affix;
    if (collected.fin_eng_words.contains(whole) || (is_word && is_word(whole))) return true;
  }
  return false;
}

}  // namespace

base::Status read_eng_fin_senses(const std::vector<SourceEntry>& eng_fin, const WordCheck& is_word,
                                 CollectedSenses& collected, AssemblyStats& stats) {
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
          if (!collected.fin_eng_words.contains("-" + word) &&
              lost_a_letter(word, collected, is_word)) {
            ++stats.affix_headwords_dropped;
            continue;
          }
          word = with_hyphen(std::move(word));
        }
        if (collected.fin_eng_words.contains(word) && !collected.lost_translations.contains(word)) {
          continue;
        }
        if (!collected.words.contains(word)) ++stats.eng_fin_headwords;
        SenseList& list = collected.list_of(word);
        size_t i = list.index_of(*pos);
        if (list.kept[i].insert(english).second) list.senses[i].meanings.push_back(english);
      }
    }
  }
  return {};
}

}  // namespace vlm::tools::lexicon_build
