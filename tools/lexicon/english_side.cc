#include "english_side.h"

#include <algorithm>
#include <optional>

#include "lexicon.h"
#include "text_clean.h"

namespace vlm::tools::lexicon_build {
namespace {

std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    size_t space = text.find(' ');
    if (space != 0) words.push_back(text.substr(0, space));
    if (space == std::string_view::npos) break;
    text.remove_prefix(space + 1);
  }
  return words;
}

std::string_view span_of(std::string_view item, const std::vector<std::string_view>& words,
                         size_t from, size_t to) {
  const char* begin = words[from].data();
  const char* end = words[to - 1].data() + words[to - 1].size();
  return item.substr(size_t(begin - item.data()), size_t(end - begin));
}

// Cuts words [0, n) into two or more runs that each translate to the
// headword; none when there is no such cut.
std::optional<std::vector<std::string>> cut_into_terms(std::string_view item,
                                                       const std::vector<std::string_view>& words,
                                                       std::string_view headword,
                                                       const EnglishSide& side) {
  const size_t n = words.size();
  // cut_before[e]: where the last run of a good cut of words [0, e) begins.
  std::vector<std::optional<size_t>> cut_before(n + 1);
  cut_before[0] = 0;
  for (size_t e = 1; e <= n; ++e) {
    for (size_t s = 0; s < e && !cut_before[e]; ++s) {
      if (!cut_before[s] || (s == 0 && e == n)) continue;
      if (translates_to(side, span_of(item, words, s, e), headword)) cut_before[e] = s;
    }
  }
  if (!cut_before[n]) return std::nullopt;
  std::vector<std::string> parts;
  for (size_t e = n; e > 0; e = *cut_before[e]) {
    parts.emplace_back(span_of(item, words, *cut_before[e], e));
  }
  std::reverse(parts.begin(), parts.end());
  return parts;
}

}  // namespace

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
  }
  return out;
}

EnglishSide read_english_side(const std::vector<SourceEntry>& eng_fin) {
  EnglishSide side;
  for (const SourceEntry& entry : eng_fin) {
    std::string english = clean_line(entry.headword);
    if (english.empty()) continue;
    bool suffix = entry.pos_tag == "suffix";
    auto& finnish = side.finnish_of[ascii_lower(english)];
    for (const SourceSense& s : entry.senses) {
      for (std::string_view item : split_translations(s.translations)) {
        std::string word = clean_translation(item);
        if (word.empty()) continue;
        finnish.push_back(word);
        if (suffix) side.suffixes[english].push_back(word);
      }
    }
  }
  return side;
}

bool translates_to(const EnglishSide& side, std::string_view english, std::string_view finnish) {
  auto it = side.finnish_of.find(ascii_lower(english));
  return it != side.finnish_of.end() &&
         std::find(it->second.begin(), it->second.end(), finnish) != it->second.end();
}

std::vector<std::string> split_run_together(std::string_view headword,
                                            const std::vector<std::string>& items,
                                            const EnglishSide& side, size_t& splits) {
  std::vector<std::string> out;
  for (size_t k = 0; k < items.size(); ++k) {
    const std::string& item = items[k];
    std::vector<std::string_view> words = words_of(item);
    std::optional<std::vector<std::string>> parts;
    if (words.size() >= 2 && !side.finnish_of.contains(ascii_lower(item))) {
      parts = cut_into_terms(item, words, headword, side);
      auto repeated = [&](std::string_view part) {
        return std::find(items.begin() + std::ptrdiff_t(k) + 1, items.end(), part) != items.end();
      };
      for (size_t j = words.size() - 1; !parts && j > 0; --j) {
        std::string_view first = span_of(item, words, 0, j);
        std::string_view rest = span_of(item, words, j, words.size());
        if ((repeated(first) || repeated(rest)) &&
            (translates_to(side, first, headword) || translates_to(side, rest, headword))) {
          parts = std::vector<std::string>{std::string(first)};
          // The other part may hold more than one ("fence hedge railing").
          std::vector<std::string_view> rest_words = words_of(rest);
          std::optional<std::vector<std::string>> more;
          if (rest_words.size() >= 2 && !side.finnish_of.contains(ascii_lower(rest))) {
            more = cut_into_terms(rest, rest_words, headword, side);
          }
          if (!more) more = std::vector<std::string>{std::string(rest)};
          parts->insert(parts->end(), more->begin(), more->end());
        }
      }
    }
    if (parts) {
      ++splits;
    } else {
      parts = std::vector<std::string>{item};
    }
    for (std::string& p : *parts) {
      if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(std::move(p));
    }
  }
  return out;
}

}  // namespace vlm::tools::lexicon_build
