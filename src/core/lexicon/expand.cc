/*
 * Scans a line from left to right, trying the longest window of words first and shrinking it until
 * the dictionary explains the phrase. `expand_line` builds expansions and calls itself on the
 * meanings of what it finds, while `links_of_line` only records byte ranges. Both move past a
 * matched window, so matches never overlap. The seen set passes through the recursion and from
 * line to line, which makes the result depend on the order of the calls.
 */
#include "core/lexicon/expand.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>

#include "base/text.h"
#include "core/lexicon/words.h"

namespace vlm::lexicon {

namespace {

constexpr size_t kLongestWindow = 5;
constexpr size_t kShortestPhrase = 2;  // scalar values
constexpr size_t kExpansionsPerLine = 3;
constexpr size_t kCandidatesPerWindow = 2;

std::vector<std::string_view> texts_of(const std::vector<Word>& words) {
  std::vector<std::string_view> texts;
  texts.reserve(words.size());
  for (const Word& w : words) texts.push_back(w.text);
  return texts;
}

bool too_short(std::string_view phrase) { return base::count_scalars(phrase) < kShortestPhrase; }

// The query a link of `phrase` leads to: the first of its candidates, in
// candidate order, that has senses. Stops at that one, so later entries are
// never decoded.
std::optional<std::string> link_target(const Glosses& glosses, const Morphology& morphology,
                                       const std::string& phrase) {
  if (auto own = glosses_get(glosses, phrase); own && !own->empty()) return phrase;
  for (std::string_view base : lookup_form(morphology, phrase)) {
    if (base == phrase) continue;
    if (auto entry = glosses_get(glosses, base); entry && !entry->empty()) {
      return std::string(base);
    }
  }
  return std::nullopt;
}

}  // namespace

// Entries without senses are kept here, so callers must test for them. The phrase's own entry
// comes first, then those of its base words in lookup order.
std::vector<Candidate> candidates(const Glosses& glosses, const Morphology& morphology,
                                  std::string_view phrase) {
  std::vector<Candidate> found;
  if (auto own = glosses_get(glosses, phrase)) found.push_back({std::nullopt, std::move(*own)});
  for (std::string_view base : lookup_form(morphology, phrase)) {
    if (base == phrase) continue;
    if (auto entry = glosses_get(glosses, base)) {
      found.push_back({std::string(base), std::move(*entry)});
    }
  }
  return found;
}

std::vector<Expansion> expand_line(const Glosses& glosses, const Morphology& morphology,
                                   std::string_view line, uint8_t depth, SeenSet& seen) {
  std::vector<Expansion> result;
  // The word list is gone after this statement, so the texts must view `line` itself.
  const std::vector<std::string_view> texts = texts_of(split_words(line));
  const std::span<const std::string_view> words(texts);
  std::string phrase;

  size_t c = 0;
  while (c < words.size() && result.size() < kExpansionsPerLine) {
    size_t advance = 1;
    for (size_t n = std::min(kLongestWindow, words.size() - c); n > 0; --n) {
      normalise_phrase_into(words.subspan(c, n), phrase);
      if (too_short(phrase)) continue;
      if (seen.contains(phrase)) {
        // A used phrase consumes its whole window: with "ice cream" seen, "cream" is not tried on
        // its own at this spot.
        advance = n;
        break;
      }
      std::vector<Candidate> found = candidates(glosses, morphology, phrase);
      // Also true when nothing was found; either way a shorter window gets its turn.
      if (std::none_of(found.begin(), found.end(),
                       [](const Candidate& cand) { return !cand.entry.empty(); })) {
        continue;
      }
      // The cut comes before empty entries are skipped, so an empty one uses up a place: of empty,
      // A, B only A can be expanded.
      found.resize(std::min(found.size(), kCandidatesPerWindow));
      for (Candidate& cand : found) {
        // The line limit is tested again because one window can add two expansions.
        if (cand.entry.empty() || result.size() >= kExpansionsPerLine) continue;
        const std::string& key = cand.base ? *cand.base : phrase;
        // Tests the key, not the phrase, since the first candidate has already put the phrase into
        // `seen`.
        if (seen.contains(key)) continue;
        // Both go in before the recursion, so the nested lines cannot expand the same word again.
        seen.insert(phrase);
        seen.insert(key);

        // Nesting writes into `seen` before the next candidate is looked at.
        std::vector<std::vector<Expansion>> nested;
        if (depth < 2) {
          nested.reserve(cand.entry.size());
          for (const format::Sense& sense : cand.entry) {
            std::vector<Expansion>& list = nested.emplace_back();
            for (const std::string& meaning : sense.meanings) {
              // Each meaning has its own limit of three, so a sense with two meanings can hold six
              // inner expansions.
              std::vector<Expansion> inner =
                  expand_line(glosses, morphology, meaning, depth + 1, seen);
              std::move(inner.begin(), inner.end(), std::back_inserter(list));
            }
          }
        }
        // The entry is moved only now, after the nested loop has read its senses; `phrase` is
        // copied because the next candidate still needs it.
        result.push_back({phrase, std::move(cand.entry), std::move(nested), std::move(cand.base)});
      }
      // The window is consumed even if every candidate was skipped.
      advance = n;
      break;
    }
    c += advance;
  }
  return result;
}

std::vector<std::vector<Expansion>> expand_entry(
    const Glosses& glosses, const Morphology& morphology, std::string_view headword,
    const std::vector<std::string_view>& meaning_lines) {
  SeenSet seen{std::string(headword)};
  std::vector<std::vector<Expansion>> lists;
  lists.reserve(meaning_lines.size());
  for (std::string_view line : meaning_lines) {
    // Lines share `seen` in order, so a phrase expanded in one line is not expanded in a later
    // one. A line without expansions still adds an empty list, which keeps the indexes aligned.
    lists.push_back(expand_line(glosses, morphology, line, 1, seen));
  }
  return lists;
}

std::vector<Link> links_of_line(const Glosses& glosses, const Morphology& morphology,
                                std::string_view line, const SeenSet& seen) {
  std::vector<Link> links;
  const std::vector<Word> words = split_words(line);
  const std::vector<std::string_view> texts = texts_of(words);
  std::string phrase;

  size_t c = 0;
  while (c < words.size()) {
    size_t advance = 1;
    for (size_t n = std::min(kLongestWindow, words.size() - c); n > 0; --n) {
      normalise_phrase_into(std::span(texts).subspan(c, n), phrase);
      // Unlike in `expand_line`, a seen phrase does not consume its window, and shorter ones are
      // still tried. Links are not added to `seen`, so a repeated phrase is linked each time.
      if (too_short(phrase) || seen.contains(phrase)) continue;
      std::optional<std::string> target = link_target(glosses, morphology, phrase);
      if (!target) continue;
      const Word& first = words[c];
      const Word& last = words[c + n - 1];
      // Only the outer edges are trimmed: a first word starting at 10 and a last word ending at
      // 21, with one punctuation byte at each edge, give 11 to 20.
      links.push_back({std::move(*target), first.start + leading_punctuation_bytes(first.text),
                       last.end - trailing_punctuation_bytes(last.text)});
      advance = n;
      break;
    }
    c += advance;
  }
  return links;
}

}  // namespace vlm::lexicon
