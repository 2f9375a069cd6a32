/*
 * Decides whether English text is plain, derogatory, vulgar or offensive, and filters translations
 * by that. Two sources feed the decision: a parsed word list with wildcards, and the labels in
 * dictionary glosses, gathered per headword. Both end up in one OffensiveEnglish, which has to be
 * built before terms can be looked up. A lookup takes the strongest mark from the whole term and
 * its single words, and the filter at the end drops or labels items accordingly.
 */
#include "offensive_english.h"

#include <utility>

#include "english_side.h"
#include "text_clean.h"

namespace vlm::tools::lexicon_build {
namespace {

// ASCII letters only: a byte of a multi-byte character counts as a word boundary.
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool has_capital(std::string_view s) {
  for (char c : s) {
    if (c >= 'A' && c <= 'Z') return true;
  }
  return false;
}

// Finds `word` only where no letter touches it, so "slur" is not found in "slurred". After a hit
// inside a longer word the search goes on one byte later.
bool has_word(std::string_view text, std::string_view word) {
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    bool starts = at == 0 || !is_letter(text[at - 1]);
    bool ends = at + word.size() == text.size() || !is_letter(text[at + word.size()]);
    if (starts && ends) return true;
  }
  return false;
}

// The order of the tests decides for labels with several words: "derogatory slur" is offensive
// because "slur" is tested before "derogatory".
Register label_register(std::string_view label) {
  if (has_word(label, "vulgar")) return Register::vulgar;
  if (has_word(label, "offensive") || has_word(label, "slur")) return Register::offensive;
  if (has_word(label, "derogatory") || has_word(label, "pejorative")) return Register::derogatory;
  return Register::plain;
}

// `lower` is the lowercased `word`, made once by the caller for the whole list. Entries without
// exact_case hold no capitals, so they can be compared with it directly.
bool listed(const ListedWord& entry, std::string_view word, std::string_view lower) {
  std::string_view w = entry.exact_case ? word : lower;
  if (entry.any_beginning && entry.any_ending) return w.find(entry.word) != std::string_view::npos;
  if (entry.any_ending) return w.starts_with(entry.word);
  if (entry.any_beginning) return w.ends_with(entry.word);
  return w == entry.word;
}

}  // namespace

std::string_view register_name(Register r) {
  switch (r) {
    case Register::offensive:
      return "offensive";
    case Register::vulgar:
      return "vulgar";
    case Register::derogatory:
      return "derogatory";
    case Register::plain:
      break;
  }
  return {};
}

base::Result<OffensiveWords> parse_offensive_words(std::string_view text) {
  OffensiveWords words;
  size_t line_no = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack its newline; then all the remaining text is removed, which ends the
    // loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++line_no;
    if (line.empty() || line.starts_with('#')) continue;
    size_t tab = line.find('\t');
    // A line without a tab gets an empty label and so fails below. The label must match exactly: a
    // trailing space or a third column fails the line too.
    std::string_view label = tab == std::string_view::npos ? "" : line.substr(tab + 1);
    ListedWord entry;
    if (label == "offensive") {
      entry.reg = Register::offensive;
    } else if (label == "vulgar") {
      entry.reg = Register::vulgar;
    } else if (label == "derogatory") {
      entry.reg = Register::derogatory;
    } else {
      return base::Error::msg("line " + std::to_string(line_no) +
                              ": expected \"word TAB offensive|vulgar|derogatory\"");
    }
    std::string_view word = line.substr(0, tab);
    entry.any_ending = word.ends_with('*');
    // The ending star goes first, so a lone "*" is not counted as a beginning star as well.
    if (entry.any_ending) word.remove_suffix(1);
    entry.any_beginning = word.starts_with('*');
    if (entry.any_beginning) word.remove_prefix(1);
    // An empty word left by "*" or "**" would match every word of every term.
    if (word.empty()) return base::Error::msg("line " + std::to_string(line_no) + ": no word");
    entry.exact_case = has_capital(word);
    entry.word = word;
    words.push_back(std::move(entry));
  }
  return words;
}

Register gloss_register(std::string_view gloss) {
  size_t colon = gloss.find(':');
  // Only a colon within the first 31 bytes can close a label; a later one is taken as part of the
  // explanation. A short lead without a known label falls through to the other tests.
  if (colon != std::string_view::npos && colon <= 30) {
    Register r = label_register(gloss.substr(0, colon));
    if (r != Register::plain) return r;
  }
  for (std::string_view lead : {"vulgar slang", "vulgar term"}) {
    if (gloss.starts_with(lead)) return Register::vulgar;
  }
  for (std::string_view lead : {"offensive term", "offensive slang", "derogatory slur"}) {
    if (gloss.starts_with(lead)) return Register::offensive;
  }
  for (std::string_view lead : {"derogatory term", "derogatory slang", "pejorative term"}) {
    if (gloss.starts_with(lead)) return Register::derogatory;
  }
  // Looks at the last parenthesis only, and only when it closes the gloss. In "black person
  // (derogatory)", `open` is 13 and the size 25, so the label is the 10 bytes from 14. The label
  // must be the whole content of the parenthesis.
  if (size_t open = gloss.rfind('('); open != std::string_view::npos && gloss.ends_with(")")) {
    std::string_view label = gloss.substr(open + 1, gloss.size() - open - 2);
    if (label == "vulgar") return Register::vulgar;
    if (label == "offensive") return Register::offensive;
    if (label == "derogatory" || label == "pejorative") return Register::derogatory;
  }
  return Register::plain;
}

OffensiveEnglish read_offensive_english(const std::vector<SourceEntry>& eng_fin,
                                        OffensiveWords words) {
  OffensiveEnglish english{std::move(words), {}};
  // Per headword: the register all its senses share so far, or plain.
  std::unordered_map<std::string, Register> shared;
  for (const SourceEntry& entry : eng_fin) {
    std::string term = clean_line(entry.headword);
    if (term.empty()) continue;
    // `added` is true only for the first entry with this term; later entries with the same cleaned
    // headword go on from the register stored so far.
    auto [it, added] = shared.try_emplace(term, Register::plain);
    for (size_t i = 0; i < entry.senses.size(); ++i) {
      const SourceSense& s = entry.senses[i];
      // Only a sense's first explanation is read for a mark; a sense without explanations counts
      // as plain.
      Register r = s.explanations.empty() ? Register::plain
                                          : gloss_register(clean_line(s.explanations.front()));
      if (added && i == 0) {
        it->second = r;
      } else if (it->second != r) {
        // Plain is final: once two senses differ, no later sense can bring a mark back. One vulgar
        // and one offensive sense therefore also end as plain.
        it->second = Register::plain;
      }
    }
  }
  // Only marked headwords are stored, so a failed lookup in register_of means plain.
  for (auto& [term, r] : shared) {
    if (r != Register::plain) english.headwords.emplace(term, r);
  }
  return english;
}

Register stronger(Register a, Register b) {
  // The enum's own values can't be compared for strength, as vulgar is 2 there and offensive 1.
  auto rank = [](Register r) {
    switch (r) {
      case Register::offensive:
        return 3;
      case Register::vulgar:
        return 2;
      case Register::derogatory:
        return 1;
      case Register::plain:
        break;
    }
    return 0;
  };
  return rank(a) >= rank(b) ? a : b;
}

Register register_of(const OffensiveEnglish& english, std::string_view term) {
  Register reg = Register::plain;
  // The keys went through clean_line, so `term` must be in the same cleaned form, case included,
  // to be found.
  if (auto it = english.headwords.find(std::string(term)); it != english.headwords.end()) {
    reg = it->second;
  }
  for (size_t i = 0; i < term.size();) {
    if (!is_letter(term[i])) {
      ++i;
      continue;
    }
    // Words are runs of ASCII letters, so a hyphenated term is tested part by part, and a list
    // entry with a space or hyphen inside can't match.
    size_t end = i;
    while (end < term.size() && is_letter(term[end])) ++end;
    std::string_view word = term.substr(i, end - i);
    std::string lower = ascii_lower(word);
    for (const ListedWord& entry : english.words) {
      if (listed(entry, word, lower)) reg = stronger(reg, entry.reg);
    }
    i = end;
  }
  return reg;
}

std::string with_register(std::string text, Register r) {
  if (r == Register::plain) return text;
  return text + " (" + std::string(register_name(r)) + ")";
}

std::vector<std::string> label_offensive(const std::vector<std::string>& items,
                                         const OffensiveEnglish& english, RegisterCounts& counts) {
  // The registers are worked out in a pass of their own, because whether a marked item is dropped
  // depends on items that may come after it.
  std::vector<Register> registers;
  bool any_plain = false;
  for (const std::string& item : items) {
    registers.push_back(register_of(english, item));
    any_plain = any_plain || registers.back() == Register::plain;
  }
  std::vector<std::string> plain, marked;
  for (size_t i = 0; i < items.size(); ++i) {
    if (registers[i] == Register::plain) {
      plain.push_back(items[i]);
    } else if (any_plain) {
      // The counters are added to, not reset, so a caller can pass the same ones for many lines.
      ++counts.dropped;
    } else {
      ++counts.labelled;
      marked.push_back(with_register(items[i], registers[i]));
    }
  }
  // One of the two lists is always empty here, as items are marked only when none is plain; the
  // source order is therefore kept.
  plain.insert(plain.end(), marked.begin(), marked.end());
  return plain;
}

}  // namespace vlm::tools::lexicon_build
