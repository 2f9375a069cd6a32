#include "sense_gloss.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vlm::tools::lexicon_build {
namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether `uk` becomes `us` by replacing one `from` with `to`.
bool one_replacement(std::string_view uk, std::string_view us, std::string_view from,
                     std::string_view to) {
  for (size_t at = uk.find(from); at != std::string_view::npos; at = uk.find(from, at + 1)) {
    std::string changed(uk);
    changed.replace(at, from.size(), to);
    if (changed == us) return true;
  }
  return false;
}

bool british_of(std::string_view uk, std::string_view us) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kChanges{{
      {"our", "or"},
      {"re", "er"},
      {"ise", "ize"},
      {"isation", "ization"},
      {"ll", "l"},
      {"grey", "gray"},
      {"que", "ck"},
  }};
  for (auto [from, to] : kChanges) {
    if (one_replacement(uk, us, from, to)) return true;
  }
  return false;
}

// A leading label: the text before ": " when it is a few words with no
// parenthesis ("baseball", "card games", "vulgar slang").
size_t label_end(std::string_view text) {
  size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon > 30) return 0;
  std::string_view label = text.substr(0, colon);
  if (label.find('(') != std::string_view::npos) return 0;
  size_t spaces = 0;
  for (char c : label) spaces += c == ' ';
  if (spaces > 2) return 0;
  size_t end = colon + 1;
  while (end < text.size() && text[end] == ' ') ++end;
  return end;
}

constexpr std::array<std::string_view, 5> kRegisterLabels{" (derogatory)", " (pejorative)",
                                                          " (offensive)", " (vulgar)", " (slang)"};

// Where to cut `text` so that it keeps at most kMaxGlossBytes: the last ", "
// or " or " in that length outside parentheses, else the last space; the
// bool says whether the cut is mid-clause.
std::pair<size_t, bool> cut_point(std::string_view text) {
  size_t clause = 0, space = 0;
  int depth = 0;
  for (size_t i = 0; i < text.size() && i <= kMaxGlossBytes; ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && depth > 0) --depth;
    if (depth > 0) continue;
    if (text.compare(i, 2, ", ") == 0 || text.compare(i, 4, " or ") == 0) clause = i;
    if (text[i] == ' ') space = i;
  }
  // A clause cut that leaves only a word or two is worse than a cut word.
  if (clause >= kMaxGlossBytes / 3) return {clause, false};
  return {space, true};
}

// `text` without its parenthesised asides ("a marking (i.e. on a
// container) indicating a level").
std::string without_asides(std::string_view text) {
  std::string out;
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    if (depth == 0) out += c;
    if (c == ')' && depth > 0) --depth;
  }
  std::string tidy;
  for (char c : out) {
    if (c == ' ' && !tidy.empty() && tidy.back() == ' ') continue;
    if ((c == ',' || c == ' ') && tidy.empty()) continue;
    if (c == ',' && tidy.back() == ' ') tidy.pop_back();
    tidy += c;
  }
  while (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
  return tidy;
}

// A gloss cut mid-clause does not end in a word that leads on ("in a").
void drop_dangling_words(std::string& text) {
  static constexpr std::array<std::string_view, 20> kLeading{
      "a",    "an",   "the", "of",  "to",   "in",    "on",   "at",  "by",    "for",
      "with", "from", "or",  "and", "that", "which", "into", "who", "whose", "as"};
  while (true) {
    size_t space = text.rfind(' ');
    if (space == std::string::npos) return;
    std::string_view last = std::string_view(text).substr(space + 1);
    if (std::find(kLeading.begin(), kLeading.end(), last) == kLeading.end()) return;
    text.erase(space);
    while (!text.empty() && text.back() == ',') text.pop_back();
  }
}

}  // namespace

std::string british_spelling(std::string_view a, std::string_view b) {
  if (british_of(a, b)) return std::string(a);
  if (british_of(b, a)) return std::string(b);
  return {};
}

std::string sense_gloss(std::string_view explanation) {
  std::string_view text = explanation;
  text.remove_prefix(label_end(text));
  for (std::string_view label : kRegisterLabels) {
    if (text.ends_with(label)) text.remove_suffix(label.size());
  }
  if (size_t semicolon = text.find(';'); semicolon != std::string_view::npos) {
    text = text.substr(0, semicolon);
  }
  // "color/colour": one spelling.
  std::string gloss;
  for (size_t i = 0; i < text.size();) {
    size_t slash = text.find('/', i);
    if (slash == std::string_view::npos) {
      gloss.append(text.substr(i));
      break;
    }
    size_t begin = slash, end = slash + 1;
    while (begin > i && is_letter(text[begin - 1])) --begin;
    while (end < text.size() && is_letter(text[end])) ++end;
    std::string one = british_spelling(text.substr(begin, slash - begin),
                                       text.substr(slash + 1, end - slash - 1));
    gloss.append(text.substr(i, begin - i));
    gloss.append(one.empty() ? text.substr(begin, end - begin) : std::string_view(one));
    i = end;
  }
  while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == ',' || gloss.back() == '.')) {
    gloss.pop_back();
  }
  if (gloss.size() > kMaxGlossBytes) gloss = without_asides(gloss);
  if (gloss.size() > kMaxGlossBytes) {
    auto [at, mid_clause] = cut_point(gloss);
    if (at == 0) return {};
    gloss.erase(at);
    while (!gloss.empty() && (gloss.back() == ',' || gloss.back() == ' ')) gloss.pop_back();
    if (mid_clause) {
      drop_dangling_words(gloss);
      gloss += "…";
    }
  }
  return gloss;
}

}  // namespace vlm::tools::lexicon_build
