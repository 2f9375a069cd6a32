/*
 * Divides a translation line into the separate sayings it holds, or returns it whole.
 * proverb_sayings gets the comma-separated parts and tries each way of joining neighbours into
 * runs, with one bit of a counter for each gap. A division counts when every run passes as a
 * saying by itself, through the caller's check or by resembling another run. The runs are views
 * into the line, so the line must outlive them.
 */
#include "proverb_split.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "english_side.h"
#include "lexicon.h"

namespace vlm::tools::lexicon_build {
namespace {

// Conjunctions, relative and demonstrative words and adverbs that begin the
// second half of a Finnish saying.
constexpr std::string_view kContinuations[] = {
    "mutta",  "ja",     "eikä",    "eivätkä", "eli",    "tai",   "vaan",  "sillä", "koska",
    "kun",    "kunnes", "jos",     "niin",    "että",   "ettei", "jotta", "joka",  "jotka",
    "jota",   "joita",  "johon",   "jossa",   "josta",  "jolle", "jolla", "jonka", "mikä",
    "mitä",   "minkä",  "missä",   "mistä",   "mihin",  "se",    "sen",   "sitä",  "siitä",
    "siihen", "sitten", "silloin", "kuin",    "vaikka", "kuten", "ken",   "kenen", "vain"};

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Duplicates collapse and case is folded, so near_copies compares vocabulary and not word order.
// Only spaces and commas separate words; other punctuation stays attached to its word.
std::set<std::string> words_of(std::string_view text) {
  std::set<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == ',') {
      if (!word.empty()) words.insert(ascii_lower(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.insert(ascii_lower(word));
  return words;
}

// The comparison is exact, so a capitalised "Mutta" does not count as a continuation.
bool continues(std::string_view run) {
  std::string_view first = run.substr(0, run.find(' '));
  return std::find(std::begin(kContinuations), std::end(kContinuations), first) !=
         std::end(kContinuations);
}

// The two omena sayings in the header have five words each and share all five: 2 * 5 >= 5. With
// five and eight words, four shared are enough and three are not.
bool near_copies(std::string_view a, std::string_view b) {
  std::set<std::string> wa = words_of(a), wb = words_of(b);
  if (wa.size() < 3 || wb.size() < 3) return false;
  size_t shared = 0;
  for (const std::string& w : wa) shared += wb.contains(w);
  return 2 * shared >= std::max(wa.size(), wb.size());
}

// The parts' runs for one division: bit i of `cuts` cuts after part i.
std::vector<std::string_view> runs_of(std::string_view line,
                                      const std::vector<std::string_view>& parts, unsigned cuts) {
  std::vector<std::string_view> runs;
  // The offsets come from pointer subtraction, so the parts must be views into `line` itself. With
  // three parts, cuts = 1 gives part 0 alone and parts 1 and 2 together, their inner comma kept.
  const char* begin = parts.front().data();
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i + 1 == parts.size() || (cuts >> i & 1)) {
      const char* end = parts[i].data() + parts[i].size();
      runs.push_back(trimmed(line.substr(size_t(begin - line.data()), size_t(end - begin))));
      if (i + 1 < parts.size()) begin = parts[i + 1].data();
    }
  }
  return runs;
}

}  // namespace

std::vector<std::string_view> proverb_sayings(std::string_view line, const SayingCheck& is_saying) {
  std::vector<std::string_view> parts = split_translations(line);
  // Beyond eight parts the divisions are too many to try; none has so many.
  if (parts.size() < 2 || parts.size() > 8) return {trimmed(line)};
  std::vector<std::string_view> best;
  const unsigned divisions = 1u << (parts.size() - 1);
  // Starts at 1 because 0 is the undivided line, which is the fallback below. Three parts give 4
  // divisions, so 1 to 3 are tried.
  for (unsigned cuts = 1; cuts < divisions; ++cuts) {
    std::vector<std::string_view> runs = runs_of(line, parts, cuts);
    // Skips divisions that cannot win before the costlier checks; among equals the lowest `cuts`
    // stays.
    if (runs.size() <= best.size()) continue;
    bool whole = true;
    for (size_t i = 0; i < runs.size() && whole; ++i) {
      if (runs[i].empty() || (i > 0 && continues(runs[i]))) {
        whole = false;
        break;
      }
      // An empty `is_saying` is allowed, and then only near copies can justify a division.
      bool saying = is_saying && is_saying(runs[i]);
      for (size_t j = 0; j < runs.size() && !saying; ++j) {
        saying = j != i && near_copies(runs[i], runs[j]);
      }
      whole = saying;
    }
    if (whole) best = std::move(runs);
  }
  if (best.empty()) return {trimmed(line)};
  return best;
}

}  // namespace vlm::tools::lexicon_build
