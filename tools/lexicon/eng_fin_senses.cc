#include "eng_fin_senses.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "english_meaning_order.h"
#include "english_side.h"
#include "proverb_split.h"
#include "sense_gloss.h"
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

// The English meanings a headword gathers, per sense, before they are
// ordered.
struct PendingSense {
  size_t index;  // into the headword's SenseList
  std::vector<EnglishMeaning> meanings;
};
using PendingSenses = std::vector<PendingSense>;

// One English word once a sense: its plainest rendering wins (no gloss
// where some sense of it gives the word first, plain where some sense is).
void add_meaning(PendingSenses& senses, size_t index, EnglishMeaning meaning) {
  PendingSense* sense = nullptr;
  for (PendingSense& s : senses) {
    if (s.index == index) sense = &s;
  }
  if (!sense) sense = &senses.emplace_back(PendingSense{index, {}});
  for (EnglishMeaning& m : sense->meanings) {
    if (m.english != meaning.english) continue;
    if (meaning.gloss.empty()) m.gloss.clear();
    if (meaning.reg == Register::plain) m.reg = Register::plain;
    m.leads = m.leads || meaning.leads;
    return;
  }
  sense->meanings.push_back(std::move(meaning));
}

bool has_top_level_comma(std::string_view line) { return split_translations(line).size() > 1; }

// The whole translations of the proverbs of the English side and the
// headwords of several words of the Finnish-English one: the sayings the
// sources give on their own.
std::unordered_set<std::string> known_sayings(const std::vector<SourceEntry>& eng_fin,
                                              const CollectedSenses& collected) {
  std::unordered_set<std::string> sayings;
  for (const SourceEntry& entry : eng_fin) {
    if (entry.pos_tag != "proverb") continue;
    for (const SourceSense& s : entry.senses) sayings.insert(clean_translation(s.translations));
  }
  for (const std::string& word : collected.fin_eng_words) {
    if (word.find(' ') != std::string::npos) sayings.insert(word);
  }
  return sayings;
}

// The headword's meanings in their order, into its senses: offensive or
// vulgar English only where it has no plain English.
void write_meanings(SenseList& list, PendingSenses& senses, AssemblyStats& stats) {
  bool any_plain = false;
  for (const PendingSense& s : senses) {
    for (const EnglishMeaning& m : s.meanings) any_plain = any_plain || m.reg == Register::plain;
  }
  bool reordered = false;
  for (PendingSense& s : senses) {
    std::vector<EnglishMeaning> kept;
    for (EnglishMeaning& m : s.meanings) {
      if (m.reg == Register::plain) {
        kept.push_back(std::move(m));
      } else if (any_plain) {
        ++stats.offensive_dropped;
      } else {
        ++stats.offensive_labelled;
        kept.push_back(std::move(m));
      }
    }
    reordered = order_english_meanings(kept) || reordered;
    for (const EnglishMeaning& m : kept) {
      std::string text = meaning_text(m);
      if (!list.kept[s.index].insert(text).second) continue;
      if (!m.gloss.empty()) ++stats.sense_glosses;
      list.senses[s.index].meanings.push_back(std::move(text));
    }
  }
  if (reordered) ++stats.english_meanings_reordered;
}

}  // namespace

base::Status read_eng_fin_senses(const std::vector<SourceEntry>& eng_fin, const WordCheck& is_word,
                                 const EnglishWeights& weights, const OffensiveEnglish& offensive,
                                 CollectedSenses& collected, AssemblyStats& stats) {
  const std::unordered_set<std::string> sayings = known_sayings(eng_fin, collected);
  auto is_saying = [&](std::string_view run) { return sayings.contains(clean_translation(run)); };
  std::unordered_map<std::string, PendingSenses> pending;
  stats.eng_fin_entries = eng_fin.size();
  for (const SourceEntry& entry : eng_fin) {
    auto pos = pos_or_error(entry);
    if (!pos) return std::move(pos).error();
    std::string english = clean_line(entry.headword);
    if (english.empty()) continue;
    const bool suffix = kPosNames[*pos] == "suffix";
    const bool proverb = kPosNames[*pos] == "proverb";
    if (suffix) english = with_hyphen(std::move(english));
    const double weight = weight_of(weights, english);
    const Register word_register = register_of(offensive, english);
    // What the English word's first sense gives needs no gloss.
    std::unordered_set<std::string> first_sense;
    if (!entry.senses.empty()) {
      for (std::string_view item : split_translations(entry.senses.front().translations)) {
        first_sense.insert(clean_translation(item));
      }
    }
    for (size_t k = 0; k < entry.senses.size(); ++k) {
      const SourceSense& s = entry.senses[k];
      const std::string explanation =
          s.explanations.empty() ? std::string() : clean_line(s.explanations.front());
      const Register reg = stronger(gloss_register(explanation), word_register);
      std::string gloss = k == 0 ? std::string() : sense_gloss(explanation);
      if (ascii_lower(gloss) == ascii_lower(english)) gloss.clear();
      std::vector<std::string_view> items;
      if (proverb) {
        items = proverb_sayings(s.translations, is_saying);
        if (has_top_level_comma(s.translations)) {
          ++(items.size() > 1 ? stats.proverbs_split : stats.proverbs_whole);
        }
      } else {
        items = split_translations(s.translations);
      }
      for (size_t j = 0; j < items.size(); ++j) {
        std::string word = clean_translation(items[j]);
        if (word.empty()) {
          if (!clean_line(items[j]).empty()) ++stats.unusable_translations;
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
        const size_t index = list.index_of(*pos);
        EnglishMeaning meaning{english, first_sense.contains(word) ? std::string() : gloss, reg,
                               j == 0, weight};
        add_meaning(pending[word], index, std::move(meaning));
      }
    }
  }
  for (const std::string& word : collected.order) {
    auto it = pending.find(word);
    if (it != pending.end()) write_meanings(collected.words[word], it->second, stats);
  }
  return {};
}

}  // namespace vlm::tools::lexicon_build
